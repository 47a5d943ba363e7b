#pragma once

#include <QGeoCoordinate>

// Takes the start chosen on the choose-location page.
class QNCouponChoiceLocationControllerDelegate {
public:
    virtual ~QNCouponChoiceLocationControllerDelegate() = default;
    virtual void couponChoiceLocationController(const QGeoCoordinate& coordinate) = 0;
};
