#pragma once

#include "base/QNBaseViewController.h"
#include "features/coupons/QNCouponShopMapListControllerDelegate.h"
#include "platform/MapViewDelegate.h"
#include "platform/WeakDelegate.h"
#include "services/station/QNCouponShopModel.h"

#include <QPointer>

class QNRegionAnnotationView;

namespace platform {
class MapView;
}

// A coupon's shops as pins on the system map ("店铺地图"): shops with an empty, non-numeric or
// out-of-range position get none. A pin's callout button opens the shop location map page;
// "列表" dismisses the page, the back button asks the delegate (not owned) to close it.
class QNCouponShopMapListController : public QNBaseViewController, public platform::MapViewDelegate {
    Q_OBJECT
public:
    static constexpr double SingleShopSpan = 0.05;

    Q_INVOKABLE explicit QNCouponShopMapListController(QObject* parent = nullptr);
    ~QNCouponShopMapListController() override;

    // Before the page is shown.
    void setShopArray(const QList<QNCouponShopModel>& shops) { m_shopArray = shops; }
    const QList<QNCouponShopModel>& shopArray() const { return m_shopArray; }
    void setDelegate(QNCouponShopMapListControllerDelegate* delegate) { m_delegate.set(delegate); }

    platform::MapView* mapView();

    void back();
    void list();
    void naviClick(QNRegionAnnotationView* view);

    // MapViewDelegate
    platform::MapAnnotationView* viewForAnnotation(platform::MapView* mapView,
                                                   const std::shared_ptr<platform::MapAnnotation>& annotation) override;

protected:
    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;

private:
    void refreshDataSource();

    QList<QNCouponShopModel> m_shopArray;
    platform::WeakDelegate<QNCouponShopMapListControllerDelegate> m_delegate;
    QPointer<platform::MapView> m_mapView;
};
