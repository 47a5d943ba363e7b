/*
 * Declares a reusable table cell that keeps a copy of the report it shows and gives read access to
 * its views. Callers get a cell from cellWithTableView and then call setCommunity, which fills and
 * lays it out again.
 */
#pragma once

#include "features/community/QNCardView.h"
#include "platform/ImageView.h"
#include "platform/TableViewCell.h"
#include "services/station/QNCommunity.h"

#include <QLabel>
#include <QPointer>

namespace platform {
class TableView;
}

// The header card of a report's detail ("communityHeaderCellID", 74 points): the poster's avatar,
// name and publication time, and the report's column in upper case at the right.
class QNCommunityHeaderCell : public platform::TableViewCell {
    Q_OBJECT
public:
    static inline const QString ReuseIdentifier = QStringLiteral("communityHeaderCellID");

    QNCommunityHeaderCell(Style style, const QString& reuseIdentifier, QWidget* parent = nullptr);

    // Fixed, so a table can ask for the row height before a cell exists.
    static double cellHeight() { return 74; }
    static QNCommunityHeaderCell* cellWithTableView(platform::TableView* tableView);

    QNCommunity community() const { return m_community; }
    void setCommunity(const QNCommunity& community);

    QNCardView* cellView() const { return m_cellView; }
    platform::ImageView* iconView() const { return m_iconView; }
    QLabel* nameLabel() const { return m_nameLabel; }
    QLabel* timeLabel() const { return m_timeLabel; }
    QLabel* categoryLabel() const { return m_categoryLabel; }

private:
    void setupData();
    void setupFrame();

    QNCommunity m_community;
    // The views belong to their Qt parents; these guarded pointers do not own them and become null
    // if a view is destroyed.
    QPointer<QNCardView> m_cellView;
    QPointer<platform::ImageView> m_iconView;
    QPointer<QLabel> m_nameLabel;
    QPointer<QLabel> m_timeLabel;
    QPointer<QLabel> m_categoryLabel;
};
