#pragma once

#include "services/station/QNStrategyDetail.h"

#include <QRectF>
#include <QString>

// The layout of the strategy detail's row: "包含景点:" with the spot names and "显示地图" (only
// with spots), a rule, "攻略详情" and the web view at webViewHeight. Setting the web height
// lays out again and posts LoadedHeightNotification with the height (a double).
class QNTravelContentDetailFrame {
public:
    static inline const QString LoadedHeightNotification = QStringLiteral("loadedheight");

    QNTravelContentDetailFrame();

    const QNStrategyDetail& strategyDetail() const { return m_strategyDetail; }
    void setStrategyDetail(const QNStrategyDetail& strategy);
    double webViewHeight() const { return m_webViewHeight; }
    void setWebViewHeight(double height);

    // The spot names as shown, joined by " - ".
    QString spotNames() const;

    QRectF cellViewF() const { return m_cellViewF; }
    QRectF showScenceLabelF() const { return m_showScenceLabelF; }
    QRectF scenceLabelF() const { return m_scenceLabelF; }
    QRectF showMapBtnF() const { return m_showMapBtnF; }
    QRectF segViewF() const { return m_segViewF; }
    QRectF showDetailLabelF() const { return m_showDetailLabelF; }
    QRectF strategyWebViewF() const { return m_strategyWebViewF; }
    double cellHeight() const { return m_cellHeight; }

private:
    void layOut();

    QNStrategyDetail m_strategyDetail;
    double m_webViewHeight = 0;
    QRectF m_cellViewF;
    QRectF m_showScenceLabelF;
    QRectF m_scenceLabelF;
    QRectF m_showMapBtnF;
    QRectF m_segViewF;
    QRectF m_showDetailLabelF;
    QRectF m_strategyWebViewF;
    double m_cellHeight = 0;
};
