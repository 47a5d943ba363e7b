#pragma once

#include <QString>

// What a content detail's row asks of its owner: the map link, a coupon and a phone call. The
// row's view asks its cell and the cell asks the page, with the same operations.
class QNTravelSceneCellDelegate {
public:
    virtual ~QNTravelSceneCellDelegate() = default;
    virtual void mapNavigation() = 0;
    virtual void jumpCouponWithCouponid(const QString& couponId) = 0;
    virtual void callUpWithPhoneNo(const QString& phoneNo) = 0;
};

// The row's view asks its cell through the same operations.
using QNTravelSceneDetailNaverDelegate = QNTravelSceneCellDelegate;
