#pragma once

#include "features/home/discovery/ZRRatioRectangularItemPosition.h"

#include <QList>

// The places of one ratio-grid section: its content's width-to-height ratio and one position
// per row, in row order.
class ZRRatioRectangularSectionPosition {
public:
    double widthHeightRadio = 0;

    QList<ZRRatioRectangularItemPosition> itemsPositions() const { return m_itemsPositions; }
    void addItemPosition(const ZRRatioRectangularItemPosition& position) { m_itemsPositions.append(position); }

private:
    QList<ZRRatioRectangularItemPosition> m_itemsPositions;
};
