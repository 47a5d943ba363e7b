/*
 * Stacks the parts of a strategy row downwards, each frame starting from the bottom of the one
 * before, so the statements of setTravel must keep their order and the card and row heights come
 * last.
 */
#include "features/travel/QNTravelContentFrames.h"

#include "base/QNImageExtension.h"
#include "features/travel/QNTravelTextMeasure.h"
#include "platform/Screen.h"
#include "platform/TextAttributes.h"

QSizeF QNTravelContentFrames::recommendCornerSize()
{
    static const QSizeF size = QNImageExtension::imageWithName(QStringLiteral("common_corner_recommend")).size();
    return size;
}

void QNTravelContentFrames::setTravel(const QNTravel& travel)
{
    m_travel = travel;
    const double w = platform::Screen::mainScreen().width();
    const QNTravelTextMeasure& measure = QNTravelTextMeasure::current();
    // The card leaves 7 at each side and its content 11 more: 2 × (7 + 11) = 36.
    const double textWidth = w - 36;

    const QSizeF title = measure.fitSize(travel.title, platform::systemFont(17), 0, 0, textWidth);
    m_titleLabelF = QRectF(QPointF(11, 14), title);
    // On a screen 320 wide the text width is 284 and the picture 284 × 142.
    m_iconViewF = QRectF(11, m_titleLabelF.bottom() + 12, textWidth, textWidth * 142 / 284);
    const QSizeF subtitle = measure.fitSize(travel.subtitle, platform::systemFont(14), 0, 0, textWidth);
    m_subTitleViewF = QRectF(QPointF(11, m_iconViewF.bottom() + 12), subtitle);
    const QSizeF corner = recommendCornerSize();
    m_is_recommendViewF = QRectF(QPointF(w - 14 - corner.width() + 1, -1), corner);
    m_cellViewF = QRectF(7, 6, w - 14, m_subTitleViewF.bottom() + 12);
    // Includes the 6 above the card, which the card's own height leaves out.
    m_cellHeight = m_cellViewF.bottom();
}
