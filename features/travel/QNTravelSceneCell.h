/*
 * Joins the shared card cell to the category card view: a cell is obtained under this class's
 * reuse identifier, and setting a layout object on it fills the card inside.
 */
#pragma once

#include "features/travel/QNTravelCardCell.h"
#include "features/travel/QNTravelSceneCellView.h"

// A category row of the travel lists.
class QNTravelSceneCell : public QNTravelCardCell<QNTravelSceneCellView> {
public:
    static inline const QString ReuseIdentifier = QStringLiteral("travelSceneCellID");

    using QNTravelCardCell::QNTravelCardCell;
    static QNTravelSceneCell* cellWithTableView(platform::TableView* tableView)
    {
        return dequeue<QNTravelSceneCell>(tableView, ReuseIdentifier);
    }

    const QNTravelSceneFrames& travelSceneFrames() const { return m_frame; }
    void setTravelSceneFrames(const QNTravelSceneFrames& frame)
    {
        // The cell keeps its own copy, so travelSceneFrames() stays valid after the list page
        // clears its list.
        m_frame = frame;
        cellView()->setTravelSceneFrames(frame);
    }

private:
    QNTravelSceneFrames m_frame;
};
