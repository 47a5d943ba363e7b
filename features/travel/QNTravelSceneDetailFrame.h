#pragma once

#include "services/station/QNCouponListModel.h"
#include "services/station/QNTravelDetail.h"

#include <QRectF>
#include <QString>
#include <optional>

// The layout of a content detail's row, measured once when the detail is set: the address card
// (not for category 4), the feature-and-phone card (category 3 only), the content card and the
// coupon row (when the detail names a coupon). Rectangles of card contents are in the card's
// coordinates; a rectangle the category does not use stays empty.
class QNTravelSceneDetailFrame {
public:
    const QNTravelDetail& travelDetail() const { return m_travelDetail; }
    void setTravelDetail(const QNTravelDetail& detail);
    bool hasTravelDetail() const { return m_hasTravelDetail; }

    int type() const { return m_type; }
    const std::optional<QNCouponListModel>& couponListModel() const { return m_couponListModel; }
    double cellHeight() const { return m_cellHeight; }

    // The texts shown for blank hours, price and phone.
    QString hoursText() const;
    QString priceText() const;
    QString telText() const;
    bool showsTraffic() const;
    bool showsOthers() const;

    // Empty once blanks and tabs at both ends are trimmed.
    static bool isBlank(const QString& text);

    QRectF cellViewF() const { return m_cellViewF; }
    QRectF topViewF() const { return m_topViewF; }
    QRectF bbViewF() const { return m_bbViewF; }
    QRectF middleViewF() const { return m_middleViewF; }
    QRectF couponCellF() const { return m_couponCellF; }
    QRectF addLabel() const { return m_addLabel; }
    QRectF addLabelF() const { return m_addLabelF; }
    QRectF naverBtnF() const { return m_naverBtnF; }
    QRectF segBusinessViewF() const { return m_segBusinessViewF; }
    QRectF businessHoursLabel() const { return m_businessHoursLabel; }
    QRectF businessHoursLabelF() const { return m_businessHoursLabelF; }
    QRectF segPriceViewF() const { return m_segPriceViewF; }
    QRectF priceLabel() const { return m_priceLabel; }
    QRectF priceLabelF() const { return m_priceLabelF; }
    QRectF featureLabel() const { return m_featureLabel; }
    QRectF featureLabelF() const { return m_featureLabelF; }
    QRectF segFeatureViewF() const { return m_segFeatureViewF; }
    QRectF segTelViewF() const { return m_segTelViewF; }
    QRectF telLabel() const { return m_telLabel; }
    QRectF telLabelF() const { return m_telLabelF; }
    QRectF telBtnF() const { return m_telBtnF; }
    QRectF introLabel() const { return m_introLabel; }
    QRectF introLabelF() const { return m_introLabelF; }
    QRectF segTrafficViewF() const { return m_segTrafficViewF; }
    QRectF trafficLabel() const { return m_trafficLabel; }
    QRectF trafficLabelF() const { return m_trafficLabelF; }
    QRectF segOtherViewF() const { return m_segOtherViewF; }
    QRectF othersLabel() const { return m_othersLabel; }
    QRectF othersLabelF() const { return m_othersLabelF; }

private:
    void layOutAddressCard(double w);
    void layOutFeatureCard(double w);
    void layOutContentCard(double w);

    QNTravelDetail m_travelDetail;
    bool m_hasTravelDetail = false;
    int m_type = 0;
    std::optional<QNCouponListModel> m_couponListModel;
    double m_cellHeight = 0;
    QRectF m_cellViewF;
    QRectF m_topViewF;
    QRectF m_bbViewF;
    QRectF m_middleViewF;
    QRectF m_couponCellF;
    QRectF m_addLabel;
    QRectF m_addLabelF;
    QRectF m_naverBtnF;
    QRectF m_segBusinessViewF;
    QRectF m_businessHoursLabel;
    QRectF m_businessHoursLabelF;
    QRectF m_segPriceViewF;
    QRectF m_priceLabel;
    QRectF m_priceLabelF;
    QRectF m_featureLabel;
    QRectF m_featureLabelF;
    QRectF m_segFeatureViewF;
    QRectF m_segTelViewF;
    QRectF m_telLabel;
    QRectF m_telLabelF;
    QRectF m_telBtnF;
    QRectF m_introLabel;
    QRectF m_introLabelF;
    QRectF m_segTrafficViewF;
    QRectF m_trafficLabel;
    QRectF m_trafficLabelF;
    QRectF m_segOtherViewF;
    QRectF m_othersLabel;
    QRectF m_othersLabelF;
};
