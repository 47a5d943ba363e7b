/*
 * Declares the table row that pairs a report's layout with the card drawing it.
 */
#pragma once

#include "features/community/QNCommunityCellView.h"
#include "platform/TableViewCell.h"

#include <QPointer>
#include <memory>

namespace platform {
class TableView;
}

// A row of a column list ("communityCellID"): a grey row holding one report card.
class QNCommunityCell : public platform::TableViewCell {
    Q_OBJECT
public:
    // The same identifier is used for dequeuing and for creating rows; if the two differed, rows
    // would not be found again for reuse.
    static inline const QString ReuseIdentifier = QStringLiteral("communityCellID");

    QNCommunityCell(Style style, const QString& reuseIdentifier, QWidget* parent = nullptr);

    static QNCommunityCell* cellWithTableView(platform::TableView* tableView);

    std::shared_ptr<QNCommunityFrames> communityFrame() const { return m_communityFrame; }
    // Call it again after each reuse, since a dequeued row still shows its earlier report.
    void setCommunityFrame(std::shared_ptr<QNCommunityFrames> communityFrame);
    QNCommunityCellView* cellView() const { return m_cellView; }

private:
    void setupTopView();

    std::shared_ptr<QNCommunityFrames> m_communityFrame;
    // The card is a child of the row's content view, which deletes it; the QPointer only observes.
    QPointer<QNCommunityCellView> m_cellView;
};
