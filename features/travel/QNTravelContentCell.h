/*
 * Ties the generic card row to the strategy card: the table hands out a row, and setting its
 * layout fills the card at once.
 */
#pragma once

#include "features/travel/QNTravelCardCell.h"
#include "features/travel/QNTravelContentCellView.h"

// A strategy row of the travel home.
class QNTravelContentCell : public QNTravelCardCell<QNTravelContentCellView> {
public:
    static inline const QString ReuseIdentifier = QStringLiteral("travelContentCellID");

    using QNTravelCardCell::QNTravelCardCell;
    static QNTravelContentCell* cellWithTableView(platform::TableView* tableView)
    {
        return dequeue<QNTravelContentCell>(tableView, ReuseIdentifier);
    }

    const QNTravelContentFrames& travelContentFrame() const { return m_frame; }
    void setTravelContentFrame(const QNTravelContentFrames& frame)
    {
        // The row holds its own copy, so a layout changed later has to be set again to show.
        m_frame = frame;
        cellView()->setTravelContentFrame(frame);
    }

private:
    QNTravelContentFrames m_frame;
};
