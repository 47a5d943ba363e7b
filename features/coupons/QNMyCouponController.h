#pragma once

#include "features/coupons/QNCouponListController.h"

// "我的优惠券": the coupons the user has fetched, with their state badges.
class QNMyCouponController : public QNCouponListController {
    Q_OBJECT
public:
    Q_INVOKABLE explicit QNMyCouponController(QObject* parent = nullptr);

protected:
    platform::TableViewCell* dequeueCell(platform::TableView* tableView) override;
};
