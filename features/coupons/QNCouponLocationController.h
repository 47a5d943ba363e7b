#pragma once

#include "base/QNBaseViewController.h"
#include "platform/MapViewDelegate.h"
#include "platform/PointAnnotation.h"
#include "services/station/QNCouponShopModel.h"

#include <QPointer>

namespace platform {
class BarButtonItem;
class Button;
class MapView;
class SegmentedControl;
} // namespace platform

// One coupon shop and the user on the system map ("地图"): each location fix puts the shop's pin
// (its BD-09 position converted; an empty, non-numeric or out-of-range one gets the hint
// "亲，店铺经纬度不合法" and no pin) and fits the map to both. "导航" hands the trip to the maps
// application; a travel mode opens the route planning page. Both wait for the first fix.
class QNCouponLocationController : public QNBaseViewController, public platform::MapViewDelegate {
    Q_OBJECT
public:
    Q_INVOKABLE explicit QNCouponLocationController(QObject* parent = nullptr);
    ~QNCouponLocationController() override;

    QNCouponShopModel shopModel() const { return m_shopModel; }
    void setShopModel(const QNCouponShopModel& shop) { m_shopModel = shop; }

    platform::MapView* mapView();
    platform::SegmentedControl* segmentedControl() const { return m_segmentedControl; }
    platform::Button* locationBtn() const { return m_locationBtn; }
    platform::BarButtonItem* navigationButton() const { return m_navigationButton; }
    std::shared_ptr<platform::PointAnnotation> pointAnnotation() const { return m_pointAnnotation; }

    void navigation();
    void valueChanged(int index);
    void location();

    // MapViewDelegate
    void didUpdateUserLocation(platform::MapView* mapView, const platform::UserLocation& userLocation) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidLayoutSubviews() override;

private:
    QNCouponShopModel m_shopModel;
    QPointer<platform::MapView> m_mapView;
    platform::SegmentedControl* m_segmentedControl = nullptr;
    platform::Button* m_locationBtn = nullptr;
    platform::BarButtonItem* m_navigationButton = nullptr;
    std::shared_ptr<platform::PointAnnotation> m_pointAnnotation;
};
