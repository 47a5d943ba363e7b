/*
 * Sets up the shared coupon list with its own fixed arguments and supplies the cells, reusing one
 * from the table when it can.
 */
#include "features/coupons/QNAllCouponController.h"

#include "features/coupons/QNAllCouponCell.h"
#include "platform/ClassRegistry.h"
#include "platform/TableView.h"

PLATFORM_REGISTER_VIEW_CONTROLLER(QNAllCouponController)

QNAllCouponController::QNAllCouponController(QObject* parent)
    : QNCouponListController(QStringLiteral("0"), QStringLiteral("所有优惠券"), parent)
{
}

platform::TableViewCell* QNAllCouponController::dequeueCell(platform::TableView* tableView)
{
    if (auto* cell = tableView->dequeueReusableCellWithIdentifier(QNAllCouponCell::ReuseIdentifier))
        return cell;
    // The default identifier is the one looked up above, so the table can offer this cell for
    // reuse later.
    return new QNAllCouponCell;
}
