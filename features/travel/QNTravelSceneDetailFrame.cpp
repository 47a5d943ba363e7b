/*
 * Turns a travel detail into fixed rectangles, stacking the cards down the row at the screen's
 * width. setTravelDetail clears the old layout, stores the detail and its type code, then runs the
 * card methods in order, because a card's top comes from the bottom of the one above. Inside a
 * card, titles and values follow the measured sizes of earlier texts, so a longer address pushes
 * the hours and price down.
 */
#include "features/travel/QNTravelSceneDetailFrame.h"

#include "features/coupons/QNAllCouponCell.h"
#include "features/travel/QNTravelTextMeasure.h"
#include "platform/Screen.h"
#include "platform/TextAttributes.h"

namespace qntravelscenedetailframe {

// The one-line size of a block title (bold 16).
QSizeF titleSize(const QString& text)
{
    return QNTravelTextMeasure::current().lineSize(text, platform::systemFont(16, true));
}

// A value measured in 16 points with a line spacing and a line limit (0: none) at a width.
QSizeF fit(const QString& text, double lineSpacing, int maximumLines, double width)
{
    return QNTravelTextMeasure::current().fitSize(text, platform::systemFont(16), lineSpacing, maximumLines, width);
}

QSizeF wrap(const QString& text, double width)
{
    return fit(text, 0, 0, width);
}

// A card is w - 16 wide, so this leaves 8 free at both sides: at w 320 the card is 304 and the
// line runs from 8 to 296.
QRectF rule(double y, double w)
{
    return QRectF(8, y, w - 32, 0.5);
}

} // namespace qntravelscenedetailframe

using namespace qntravelscenedetailframe;

// Only spaces and tabs count, so a text holding just a line break is not blank.
bool QNTravelSceneDetailFrame::isBlank(const QString& text)
{
    qsizetype from = 0;
    qsizetype to = text.size();
    auto blank = [](QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); };
    while (from < to && blank(text.at(from)))
        ++from;
    while (to > from && blank(text.at(to - 1)))
        --to;
    return from == to;
}

// layOutAddressCard measures this same text, so blank hours still get room for the replacement. A
// value that is not blank comes back untrimmed.
QString QNTravelSceneDetailFrame::hoursText() const
{
    return isBlank(m_travelDetail.business_hours) ? QStringLiteral("暂未提供营业时间") : m_travelDetail.business_hours;
}

QString QNTravelSceneDetailFrame::priceText() const
{
    return isBlank(m_travelDetail.price) ? QStringLiteral("暂无报价") : m_travelDetail.price;
}

QString QNTravelSceneDetailFrame::telText() const
{
    return isBlank(m_travelDetail.tel) ? QStringLiteral("暂未提供联系电话") : m_travelDetail.tel;
}

bool QNTravelSceneDetailFrame::showsTraffic() const
{
    return m_type == 1 && !isBlank(m_travelDetail.traffic);
}

// Only the first entry decides: if it is blank the section is hidden, whatever follows. first()
// needs a non-empty list, hence the check before it.
bool QNTravelSceneDetailFrame::showsOthers() const
{
    return m_type != 4 && !m_travelDetail.others.isEmpty() && !isBlank(m_travelDetail.others.first());
}

// Starting from a fresh frame keeps rectangles and a coupon of an earlier detail from surviving
// where the new type sets none.
void QNTravelSceneDetailFrame::setTravelDetail(const QNTravelDetail& detail)
{
    *this = QNTravelSceneDetailFrame();
    m_travelDetail = detail;
    m_hasTravelDetail = true;
    // Text that is no number gives 0, which gets the address and content cards but neither the
    // feature card nor the traffic section.
    m_type = detail.type.trimmed().toInt();
    const double w = platform::Screen::mainScreen().width();
    if (m_type != 4)
        layOutAddressCard(w);
    // Needs m_topViewF from the step above. Without a feature card, a rectangle of no height marks
    // the place, so the content card can start 9 under m_bbViewF either way.
    if (m_type == 3)
        layOutFeatureCard(w);
    else
        m_bbViewF = QRectF(8, m_topViewF.bottom(), w - 16, 0);
    layOutContentCard(w);

    double end = m_middleViewF.bottom();
    if (!detail.coupon_id.isEmpty()) {
        QNCouponListModel coupon;
        coupon.setCoupon_id(detail.coupon_id);
        coupon.setPic_url(detail.coupon_pic_url);
        coupon.setTitle(detail.coupon_title);
        coupon.setCategory(detail.category);
        coupon.setValidity(detail.validity);
        m_couponListModel = coupon;
        // With the content card ending at 500 and a coupon row of 90, the row runs from 509 to 599
        // and the cell is 608 high.
        m_couponCellF = QRectF(0, end + 9, w, QNAllCouponCell::heightWithContent(coupon));
        end = m_couponCellF.bottom();
    }
    m_cellViewF = QRectF(0, 0, w, end + 9);
    m_cellHeight = end + 9;
}

void QNTravelSceneDetailFrame::layOutAddressCard(double w)
{
    m_addLabel = QRectF(QPointF(9, 10), titleSize(QStringLiteral("详细地址: ")));
    const double ta = m_addLabel.width();
    const double nw = std::max(
        QNTravelTextMeasure::current().lineSize(QStringLiteral("到这去"), platform::systemFont(11)).width(), 24.0);
    m_naverBtnF = QRectF(w - 28 - nw, 11, nw, 40);
    // The address stops 8 short of the map button: at w 320, ta 75 and nw 33 it runs from 84 to
    // 251 and the button starts at 259.
    m_addLabelF = QRectF(QPointF(9 + ta, 11), fit(m_travelDetail.add, 4, 3, w - 45 - ta - nw));

    // Food places put the hours 21 under the address, however low the map link reaches.
    const bool food = m_type == 3;
    // For an address ending at 31, a food place gets the line at 52 and the hours at 58; other
    // types clear the button's bottom at 51, giving 60 and 69.5.
    const double y1 = food ? m_addLabelF.bottom() + 21 : std::max(m_addLabelF.bottom(), m_naverBtnF.bottom()) + 9;
    m_segBusinessViewF = rule(y1, w);
    const double y2 = food ? m_addLabelF.bottom() + 27 : y1 + 9.5;
    m_businessHoursLabel = QRectF(QPointF(9, y2), titleSize(QStringLiteral("营业时间: ")));
    const double th = m_businessHoursLabel.width();
    m_businessHoursLabelF = QRectF(QPointF(9 + th, y2), wrap(hoursText(), w - 34 - th));

    const double y3 = std::max(m_businessHoursLabel.bottom(), m_businessHoursLabelF.bottom()) + 9;
    m_segPriceViewF = rule(y3, w);
    m_priceLabel = QRectF(QPointF(9, y3 + 9.5), titleSize(QStringLiteral("人均费用: ")));
    const double tp = m_priceLabel.width();
    // The price value stands in the hours value's column.
    m_priceLabelF = QRectF(QPointF(9 + th, y3 + 9.5), wrap(priceText(), w - 34 - tp));
    m_topViewF = QRectF(8, 9, w - 16, std::max(m_priceLabel.bottom(), m_priceLabelF.bottom()) + 9);
}

void QNTravelSceneDetailFrame::layOutFeatureCard(double w)
{
    m_featureLabel = QRectF(QPointF(9, 9), titleSize(QStringLiteral("特色菜")));
    m_featureLabelF = QRectF(QPointF(9, m_featureLabel.bottom() + 9), fit(m_travelDetail.feature, 4, 0, w - 34));
    m_segFeatureViewF = rule(m_featureLabelF.bottom() + 9, w);
    m_segTelViewF = m_segFeatureViewF;
    m_telLabel = QRectF(QPointF(9, m_segTelViewF.bottom() + 9), titleSize(QStringLiteral("联系电话")));
    const double tt = m_telLabel.width();
    m_telLabelF = QRectF(QPointF(9, m_telLabel.bottom() + 9), wrap(telText(), w - 34 - tt));
    // The button hangs from the title's bottom, beside the number. With that bottom at 100, a
    // number 20 high needs 138 and the button 140.5, so the button sets the card's height; a
    // number 40 high needs 158 and wins.
    m_telBtnF = QRectF(w - 60.5, m_telLabel.bottom(), 34.5, 34.5);
    // The card encloses the number (9 under it) and the phone button (6 under it).
    const double height = std::max(m_telLabelF.bottom() + 9, m_telBtnF.bottom() + 6);
    m_bbViewF = QRectF(8, m_topViewF.bottom() + 9, w - 16, height);
}

void QNTravelSceneDetailFrame::layOutContentCard(double w)
{
    m_introLabel = QRectF(QPointF(9, 9), titleSize(QStringLiteral("简介")));
    m_introLabelF = QRectF(QPointF(9, m_introLabel.bottom() + 9), fit(m_travelDetail.intro, 8, 0, w - 34));
    // Follows the bottom of the latest section shown, so a hidden section leaves no gap and the
    // card closes 9 under the last one.
    double last = m_introLabelF.bottom();
    if (showsTraffic()) {
        m_segTrafficViewF = rule(last + 9, w);
        m_trafficLabel = QRectF(QPointF(9, m_segTrafficViewF.bottom() + 9), titleSize(QStringLiteral("交通")));
        m_trafficLabelF = QRectF(QPointF(9, m_trafficLabel.bottom() + 9), fit(m_travelDetail.traffic, 4, 0, w - 34));
        last = m_trafficLabelF.bottom();
    }
    if (showsOthers()) {
        m_segOtherViewF = rule(last + 9, w);
        m_othersLabel = QRectF(QPointF(9, m_segOtherViewF.bottom() + 9), titleSize(QStringLiteral("其他")));
        m_othersLabelF =
            QRectF(QPointF(9, m_othersLabel.bottom() + 9), fit(m_travelDetail.others.first(), 8, 0, w - 34));
        last = m_othersLabelF.bottom();
    }
    const double top = m_type == 4 ? 9 : m_bbViewF.bottom() + 9;
    m_middleViewF = QRectF(8, top, w - 16, last + 9);
}
