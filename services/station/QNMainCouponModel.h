#pragma once

#include "services/station/QNJsonText.h"

#include <QJsonObject>

// One coupon of the home page's coupon strip (an element of "data"."coupon_list" of
// "main/coupon"). Nothing is substituted: an absent field reads as a null text.
class QNMainCouponModel {
public:
    QNMainCouponModel() = default;
    explicit QNMainCouponModel(const QJsonObject& dataDic)
        : coupon_id(QNJsonText::read(dataDic, QLatin1String("coupon_id")))
        , coupon_pic_url(QNJsonText::read(dataDic, QLatin1String("coupon_pic_url")))
    {
    }

    QNJsonText coupon_id;
    QNJsonText coupon_pic_url;
};
