#pragma once

#include <QString>

// What the strategy detail's row asks of its owner: the spot map, a spot's content detail (its
// identifier and type code text) and, when its page failed to load, nothing more to wait for.
// The row's view asks its cell and the cell asks the page, with the same operations.
class QNTravelContentCellDelegate {
public:
    virtual ~QNTravelContentCellDelegate() = default;
    virtual void showContentDetailMap() = 0;
    virtual void jumpDetailWithTravelId(const QString& travelId, const QString& type) = 0;
    virtual void strategyPageDidFailLoad() {}
};

using QNTravelContentDetailDelegate = QNTravelContentCellDelegate;
