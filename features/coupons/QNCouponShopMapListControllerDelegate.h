#pragma once

class QNCouponShopMapListController;

// Asked by the shop map page to close it and what it was opened over.
class QNCouponShopMapListControllerDelegate {
public:
    virtual ~QNCouponShopMapListControllerDelegate() = default;
    virtual void couponShopMapListController(QNCouponShopMapListController* page) = 0;
};
