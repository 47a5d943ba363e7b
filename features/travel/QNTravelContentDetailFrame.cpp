/*
 * Computes the row's rectangles from top to bottom, each starting from the bottom of the one
 * before. Every change of the strategy or of the web height runs the whole computation again, so
 * the rectangles and the row height always belong together. Only a new web height is announced.
 */
#include "features/travel/QNTravelContentDetailFrame.h"

#include "features/travel/QNTravelTextMeasure.h"
#include "platform/NotificationCenter.h"
#include "platform/Screen.h"
#include "platform/TextAttributes.h"

#include <QStringList>

QNTravelContentDetailFrame::QNTravelContentDetailFrame()
{
    layOut();
}

void QNTravelContentDetailFrame::setStrategyDetail(const QNStrategyDetail& strategy)
{
    m_strategyDetail = strategy;
    layOut();
}

void QNTravelContentDetailFrame::setWebViewHeight(double height)
{
    m_webViewHeight = height;
    layOut();
    // Posted after the layout, so a listener reading cellHeight() gets the new value. An unchanged
    // height is posted as well.
    platform::NotificationCenter::defaultCenter().post(LoadedHeightNotification, QVariant(height));
}

QString QNTravelContentDetailFrame::spotNames() const
{
    QStringList names;
    for (const QNSpot& spot : m_strategyDetail.spots)
        names << spot.spots_name;
    return names.join(QStringLiteral(" - "));
}

void QNTravelContentDetailFrame::layOut()
{
    const QNTravelTextMeasure& measure = QNTravelTextMeasure::current();
    const double w = platform::Screen::mainScreen().width();
    // At least 24, the width of the button's picture, so a narrow title cannot cut it.
    const double m = std::max(24.0, measure.lineSize(QStringLiteral("显示地图"), platform::systemFont(11)).width());
    const QFont bold = platform::systemFont(16, true);
    m_showScenceLabelF = QRectF(9, 9, measure.lineSize(QStringLiteral("包含景点:"), bold).width(), 16);
    m_showMapBtnF = QRectF(w - 28 - m, 32, m, 40);
    if (m_strategyDetail.spots.isEmpty()) {
        m_scenceLabelF = QRectF(9, m_showScenceLabelF.bottom() + 9, 0, 0);
        // Without spots the rule has no height and moves up to 5, which puts the detail heading at
        // 14 instead of below the names.
        m_segViewF = QRectF(8, 5, w - 32, 0);
    } else {
        // With w = 375 and m = 44 the names may be 286 wide, ending at 295, 8 before the button at
        // 303.
        const QSizeF names = measure.fitSize(spotNames(), platform::systemFont(17), 0, 0, w - 45 - m);
        m_scenceLabelF = QRectF(QPointF(9, m_showScenceLabelF.bottom() + 9), names);
        // The lower of button and names decides: the button ends at 72, so names ending at 94 put
        // the rule at 103.
        m_segViewF = QRectF(8, std::max(m_showMapBtnF.bottom(), m_scenceLabelF.bottom()) + 9, w - 32, 0.5);
    }
    m_showDetailLabelF =
        QRectF(9, m_segViewF.bottom() + 9, measure.lineSize(QStringLiteral("攻略详情"), bold).width(), 16);
    m_strategyWebViewF = QRectF(9, m_showDetailLabelF.bottom() + 9, w - 34, m_webViewHeight);
    // The other rectangles are relative to the card, this one to the row. A web view ending at
    // 937.5 makes the card 946.5 high and, with its top at 9, the row 955.5.
    m_cellViewF = QRectF(8, 9, w - 16, m_strategyWebViewF.bottom() + 9);
    m_cellHeight = m_cellViewF.bottom();
}
