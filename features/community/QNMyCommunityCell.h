/*
 * Declares the table row that carries a report card, to be obtained through cellWithTableView()
 * and then given its layout, since a recycled row still holds the previous report.
 */
#pragma once

#include "features/community/QNMyCommunityCellView.h"
#include "platform/TableViewCell.h"

#include <QPointer>
#include <memory>

namespace platform {
class TableView;
}

// A row of the user's own reports ("myCommunityCellID"): a grey row holding one card.
class QNMyCommunityCell : public platform::TableViewCell {
    Q_OBJECT
public:
    static inline const QString ReuseIdentifier = QStringLiteral("myCommunityCellID");

    QNMyCommunityCell(Style style, const QString& reuseIdentifier, QWidget* parent = nullptr);

    static QNMyCommunityCell* cellWithTableView(platform::TableView* tableView);

    std::shared_ptr<QNMyCommunityFrames> myCommunityFrame() const { return m_myCommunityFrame; }
    void setMyCommunityFrame(std::shared_ptr<QNMyCommunityFrames> frame);
    QNMyCommunityCellView* cellView() const { return m_cellView; }

private:
    void setupCellView();

    // Shared with the card and with whoever supplied it, so the layout lives as long as one of
    // them keeps it.
    std::shared_ptr<QNMyCommunityFrames> m_myCommunityFrame;
    // Created once in the constructor as a child of the content view and reused for every report
    // the row shows.
    QPointer<QNMyCommunityCellView> m_cellView;
};
