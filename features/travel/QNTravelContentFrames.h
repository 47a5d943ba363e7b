#pragma once

#include "services/station/QNTravel.h"

#include <QRectF>
#include <QSizeF>

// The layout of a strategy row, computed from the screen width once its strategy is set: the
// title and subtitle measured at W − 36, the picture 284:142 between them, the recommend corner
// one point past the card's top right.
class QNTravelContentFrames {
public:
    const QNTravel& travel() const { return m_travel; }
    void setTravel(const QNTravel& travel);

    QRectF cellViewF() const { return m_cellViewF; }
    QRectF titleLabelF() const { return m_titleLabelF; }
    QRectF iconViewF() const { return m_iconViewF; }
    QRectF subTitleViewF() const { return m_subTitleViewF; }
    QRectF is_recommendViewF() const { return m_is_recommendViewF; }
    double cellHeight() const { return m_cellHeight; }

    // The size of the picture "common_corner_recommend" (read once).
    static QSizeF recommendCornerSize();

private:
    QNTravel m_travel;
    QRectF m_cellViewF;
    QRectF m_titleLabelF;
    QRectF m_iconViewF;
    QRectF m_subTitleViewF;
    QRectF m_is_recommendViewF;
    double m_cellHeight = 0;
};
