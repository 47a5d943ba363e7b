#pragma once

#include "platform/PointAnnotation.h"
#include "services/station/QNCouponShopModel.h"

// A shop's pin on the shop map page: the shop it stands for.
class QNRegionAnnotation : public platform::PointAnnotation {
    Q_OBJECT
public:
    explicit QNRegionAnnotation(const QNCouponShopModel& shop)
        : m_shopModel(shop)
    {
    }

    QNCouponShopModel shopModel() const { return m_shopModel; }

private:
    QNCouponShopModel m_shopModel;
};
