#pragma once

class QNCouponDetailCell;

// What the coupon detail cell reports; each is optional.
class QNCouponDetailCellDelegate {
public:
    virtual ~QNCouponDetailCellDelegate() = default;
    virtual void couponDetailCellCall(QNCouponDetailCell* cell) { (void)cell; }
    virtual void couponDetailCellDaohang(QNCouponDetailCell* cell) { (void)cell; }
    virtual void showAllShop(QNCouponDetailCell* cell) { (void)cell; }
};
