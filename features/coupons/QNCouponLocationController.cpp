/*
 * Shows one shop and the user on a map and leads on to route planning. viewDidLoad builds the
 * controls disabled and then turns on the map's user location; each fix arrives in
 * didUpdateUserLocation, which enables them, replaces the shop pin and fits the map. From there
 * navigation hands the shop to the maps application, while valueChanged pushes the route page with
 * the position the map holds for the user. The shop model has to be set before the first fix for
 * that fix to place the pin.
 */
#include "features/coupons/QNCouponLocationController.h"

#include "base/GWImageService.h"
#include "base/QNHUD.h"
#include "features/coupons/QNCouponMaps.h"
#include "features/coupons/QNCouponRouteController.h"
#include "features/coupons/QNCouponViews.h"
#include "platform/BarButtonItem.h"
#include "platform/Button.h"
#include "platform/ClassRegistry.h"
#include "platform/MapView.h"
#include "platform/NavigationController.h"
#include "platform/NavigationItem.h"
#include "platform/SegmentedControl.h"
#include "platform/ViewColors.h"

PLATFORM_REGISTER_VIEW_CONTROLLER(QNCouponLocationController)

namespace qncouponlocation {
constexpr int SegmentHeight = 44;
}

QNCouponLocationController::QNCouponLocationController(QObject* parent)
    : QNBaseViewController(parent)
{
    setTitle(QStringLiteral("地图"));
}

QNCouponLocationController::~QNCouponLocationController()
{
    // The QPointer reads null once the map widget has been deleted, so the delegate is cleared
    // just when a map is left that could still call back into this object.
    if (m_mapView)
        m_mapView->setDelegate(nullptr);
}

platform::MapView* QNCouponLocationController::mapView()
{
    // Built on first use, and built again if the widget behind the QPointer is gone.
    if (!m_mapView)
        m_mapView = QNCouponMaps::systemMapView(view(), this);
    return m_mapView;
}

void QNCouponLocationController::viewDidLoad()
{
    QNBaseViewController::viewDidLoad();
    platform::ViewColors::setBackgroundColor(view(), QNCouponViews::color("#eeeeee"));
    m_navigationButton = new platform::BarButtonItem(
        QStringLiteral("导航"), [this] { navigation(); }, this);
    m_navigationButton->setEnabled(false);
    navigationItem()->setRightBarButtonItem(m_navigationButton);
    m_segmentedControl = new platform::SegmentedControl(
        {QStringLiteral("公交"), QStringLiteral("驾车"), QStringLiteral("步行")}, view());
    m_segmentedControl->setEnabled(false);
    connect(m_segmentedControl, &platform::SegmentedControl::valueChanged, this,
            &QNCouponLocationController::valueChanged);
    m_locationBtn = new platform::Button(view());
    m_locationBtn->setImage(GWImageService::imageNamed(QStringLiteral("icon_position_normal")));
    m_locationBtn->setImage(GWImageService::imageNamed(QStringLiteral("icon_position_gray")),
                            platform::ControlState::Highlighted);
    connect(m_locationBtn, &platform::Button::clicked, this, &QNCouponLocationController::location);
    // Layout passes before this point returned early for want of the segmented control, so the
    // first real one is run by hand; it also creates the map.
    viewDidLayoutSubviews();
    // Comes last because a fix runs didUpdateUserLocation, which uses the navigation button and
    // the segmented control without null checks.
    mapView()->setShowsUserLocation(true);
}

void QNCouponLocationController::viewDidLayoutSubviews()
{
    QNBaseViewController::viewDidLayoutSubviews();
    // A layout pass may come before viewDidLoad has built the controls; going on would dereference
    // a null segmented control.
    if (!m_segmentedControl)
        return;
    const int top = topLayoutGuideLength();
    // With a height of 600 and a top inset of 64 the bar starts at 556 and the map is 492 high.
    // With a height of 90 the maximum picks 64 instead of 46, so the map's height is 0 rather than
    // negative.
    const int segmentTop = std::max(top, view()->height() - qncouponlocation::SegmentHeight);
    mapView()->setGeometry(0, top, view()->width(), segmentTop - top);
    m_segmentedControl->setGeometry(0, segmentTop, view()->width(), qncouponlocation::SegmentHeight);
}

void QNCouponLocationController::viewWillAppear(bool animated)
{
    QNBaseViewController::viewWillAppear(animated);
    viewDidLayoutSubviews();
    // Choosing the same mode again after coming back opens the route page again.
    m_segmentedControl->setSelectedSegmentIndex(platform::SegmentedControl::NoSegment);
    // QRect::bottom() is top + height - 1, hence the + 1. A map from 64 with height 492 ends at
    // 556, so the button sits at 518, 18 above the map's lower edge. The layout call must come
    // first, as this reads the map's new geometry.
    m_locationBtn->setGeometry(5, mapView()->geometry().bottom() + 1 - 38, 20, 20);
    // viewDidLoad creates the button before its layout call asks for the map, and a later sibling
    // is stacked on top, so the button has to be raised to be seen.
    m_locationBtn->raise();
}

void QNCouponLocationController::didUpdateUserLocation(platform::MapView* mapView,
                                                       const platform::UserLocation& userLocation)
{
    m_navigationButton->setEnabled(true);
    m_segmentedControl->setEnabled(true);
    if (m_pointAnnotation)
        mapView->removeAnnotation(m_pointAnnotation);
    // Forgets the old pin even when the shop has no valid position, so that the next fix does not
    // remove it a second time.
    m_pointAnnotation.reset();
    QList<std::shared_ptr<platform::MapAnnotation>> shown{
        std::make_shared<platform::PointAnnotation>(userLocation.coordinate())};
    if (const std::optional<QGeoCoordinate> shop = QNCouponMaps::shopCoordinate(m_shopModel)) {
        m_pointAnnotation = std::make_shared<platform::PointAnnotation>(*shop, m_shopModel.name());
        m_pointAnnotation->setSubtitle(m_shopModel.add());
        mapView->addAnnotation(m_pointAnnotation);
        shown.append(m_pointAnnotation);
    } else {
        QNHUD::showHint(QStringLiteral("亲，店铺经纬度不合法"));
    }
    mapView->showAnnotations(shown, true);
}

void QNCouponLocationController::navigation()
{
    if (const std::optional<QGeoCoordinate> shop = QNCouponMaps::shopCoordinate(m_shopModel))
        QNCouponMaps::openInMaps(m_shopModel.name(), *shop);
    else
        QNHUD::showHint(QStringLiteral("亲，店铺经纬度不合法"));
}

void QNCouponLocationController::valueChanged(int index)
{
    if (!navigationController())
        return;
    // The setters run before the push because the route page's viewDidLoad reads these values to
    // build its header and start its first query.
    auto* route = new QNCouponRouteController;
    route->setUserLocation(mapView()->userLocation().coordinate(), mapView()->userLocation().title);
    route->setSelectedSegmentIndex(index);
    route->setShopModel(m_shopModel);
    navigationController()->pushViewController(route, true);
}

void QNCouponLocationController::location()
{
    // Turned off first so that turning it on is a change again; the fix that follows refits the
    // map through didUpdateUserLocation.
    mapView()->setShowsUserLocation(false);
    mapView()->setShowsUserLocation(true);
}
