#pragma once

class QNCouponDetailController;

// An opener of the coupon detail page that wants to hear when the fetch flow sends the user
// back (the coupon lists hand it on to the coupon home).
class QNCouponDetailControllerDelegate {
public:
    virtual ~QNCouponDetailControllerDelegate() = default;
    virtual void couponDetailController(QNCouponDetailController* controller) = 0;
};
