/*
 * Sets up the shared coupon list with its own parameter and title and supplies QNMyCouponCell
 * rows; the rest is inherited.
 */
#include "features/coupons/QNMyCouponController.h"

#include "features/coupons/QNMyCouponCell.h"
#include "platform/ClassRegistry.h"
#include "platform/TableView.h"

PLATFORM_REGISTER_VIEW_CONTROLLER(QNMyCouponController)

QNMyCouponController::QNMyCouponController(QObject* parent)
    : QNCouponListController(QStringLiteral("1"), QStringLiteral("我的优惠券"), parent)
{
}

platform::TableViewCell* QNMyCouponController::dequeueCell(platform::TableView* tableView)
{
    // The lookup uses the identifier that new QNMyCouponCells carry by default.
    if (auto* cell = tableView->dequeueReusableCellWithIdentifier(QNMyCouponCell::ReuseIdentifier))
        return cell;
    return new QNMyCouponCell;
}
