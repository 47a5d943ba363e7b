/*
 * Specialises the coupon list by its constructor arguments and its choice of cell.
 */
#pragma once

#include "features/coupons/QNCouponListController.h"

// "所有优惠券": every coupon the station offers.
class QNAllCouponController : public QNCouponListController {
    Q_OBJECT
public:
    // Q_INVOKABLE lets Qt's meta-object system create the controller.
    Q_INVOKABLE explicit QNAllCouponController(QObject* parent = nullptr);

protected:
    platform::TableViewCell* dequeueCell(platform::TableView* tableView) override;
};
