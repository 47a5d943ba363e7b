/*
 * Computes the rectangles of a shop row from top to bottom as soon as a shop is set: texts are
 * measured first, the card height follows from them, and the button and separator are centred
 * last. Everything but the card's own rectangle is relative to the card. The text methods serve
 * both measuring and display, so a font change there moves the layout too.
 */
#include "features/coupons/QNCouponShopFrame.h"

#include "features/coupons/QNCouponShopListCell.h"
#include "features/coupons/QNCouponViews.h"
#include "platform/Screen.h"
#include "platform/TextAttributes.h"

#include <algorithm>

void QNCouponShopFrame::setModel(const QNCouponShopModel& model)
{
    m_model = model;
    const double cw = platform::Screen::mainScreen().width() - 16;
    m_nameViewF = QRectF(8, 6, cw / 2, 0);
    m_nameViewF.setHeight(QNCouponShopListCell::heighWithAttributedText(nameText(), m_nameViewF.width()));
    const double nameRight = m_nameViewF.right();
    // On a screen 375 wide, cw is 359, the name ends at 187.5 and the distance spans 197.5 to 299,
    // level with the address's right edge and 10 short of the separator at 309.
    m_distanceViewF = QRectF(nameRight + 10, 10, cw - nameRight - 70, 0);
    m_distanceViewF.setHeight(QNCouponShopListCell::heighWithAttributedText(distanceText(), m_distanceViewF.width()));
    const double b = std::max(m_nameViewF.bottom(), m_distanceViewF.bottom());
    m_addViewF = QRectF(8, b - 3, cw - 68, 0);
    m_addViewF.setHeight(QNCouponShopListCell::heighWithAttributedText(addText(), m_addViewF.width()));
    m_cellViewF = QRectF(8, 4, cw, m_addViewF.bottom() + 7);
    const double h = m_cellViewF.height();
    m_telViewF = QRectF(cw - 45, (h - 40) / 2, 40, 40);
    m_lineViewF = QRectF(m_telViewF.left() - 5, (h - 50) / 2, 0.5, 50);
    // With a card 80 high the bottom is 84 and the row 92, which leaves 4 above the card and 8
    // below.
    m_cellHeight = m_cellViewF.bottom() + 8;
}

platform::AttributedText QNCouponShopFrame::nameText() const
{
    return {m_model.name(), platform::systemFont(16), QNCouponViews::color("#333333"), 2};
}

platform::AttributedText QNCouponShopFrame::distanceText() const
{
    return {m_model.distanceText(), platform::systemFont(11), QNCouponViews::color("#999999"), 2};
}

platform::AttributedText QNCouponShopFrame::addText() const
{
    return {m_model.add(), platform::systemFont(14), QNCouponViews::color("#999999"), 4};
}
