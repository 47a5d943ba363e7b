/*
 * Puts a coupon's shops on one map as pins and leads from a pin to its location page. The shop
 * list has to be set before the view loads, because viewDidLoad() lays out the map and then places
 * the pins from the list once. The map is made on first use with this page as its delegate, so
 * viewForAnnotation() supplies the pin views, and their taps come back through naviClick().
 */
#include "features/coupons/QNCouponShopMapListController.h"

#include "base/QNBarButtonItemExtension.h"
#include "features/coupons/QNCouponLocationController.h"
#include "features/coupons/QNCouponMaps.h"
#include "features/coupons/QNCouponViews.h"
#include "features/coupons/QNRegionAnnotation.h"
#include "features/coupons/QNRegionAnnotationView.h"
#include "platform/BarButtonItem.h"
#include "platform/ClassRegistry.h"
#include "platform/MapView.h"
#include "platform/NavigationController.h"
#include "platform/NavigationItem.h"
#include "platform/ViewColors.h"

PLATFORM_REGISTER_VIEW_CONTROLLER(QNCouponShopMapListController)

QNCouponShopMapListController::QNCouponShopMapListController(QObject* parent)
    : QNBaseViewController(parent)
{
    setTitle(QStringLiteral("店铺地图"));
}

QNCouponShopMapListController::~QNCouponShopMapListController()
{
    // The tracked pointer reads null if the map was destroyed first. If the map outlives the page,
    // clearing its delegate stops it from calling into a destroyed object.
    if (m_mapView)
        m_mapView->setDelegate(nullptr);
}

platform::MapView* QNCouponShopMapListController::mapView()
{
    if (!m_mapView)
        m_mapView = QNCouponMaps::systemMapView(view(), this);
    return m_mapView;
}

void QNCouponShopMapListController::viewDidLoad()
{
    QNBaseViewController::viewDidLoad();
    platform::ViewColors::setBackgroundColor(view(), QNCouponViews::color("#eeeeee"));
    navigationItem()->setLeftBarButtonItem(QNBarButtonItemExtension::barButtonItemWithImageName(
        QStringLiteral("titlebar_icon_back_normal"), QStringLiteral("titlebar_icon_back_pressed"), this,
        [this] { back(); }));
    navigationItem()->setRightBarButtonItem(new platform::BarButtonItem(
        QStringLiteral("列表"), [this] { list(); }, this));
    // Run by hand so that the map has its frame before refreshDataSource() fits a region to it.
    viewDidLayoutSubviews();
    refreshDataSource();
}

void QNCouponShopMapListController::viewDidLayoutSubviews()
{
    QNBaseViewController::viewDidLayoutSubviews();
    const int top = topLayoutGuideLength();
    // The height is held at zero when the guide is taller than the view: height 40 with top 64
    // gives 0, not -24.
    mapView()->setGeometry(0, top, view()->width(), std::max(0, view()->height() - top));
}

void QNCouponShopMapListController::refreshDataSource()
{
    if (m_shopArray.isEmpty())
        return;
    std::optional<QGeoCoordinate> only;
    for (const QNCouponShopModel& shop : m_shopArray) {
        auto pin = std::make_shared<QNRegionAnnotation>(shop);
        if (!shop.name().isEmpty()) {
            pin->setTitle(shop.name());
            pin->setSubtitle(shop.add());
        } else {
            pin->setTitle(shop.add());
        }
        const std::optional<QGeoCoordinate> coordinate = QNCouponMaps::shopCoordinate(shop);
        // A pin without a position is dropped here, before it reaches the map.
        if (!coordinate)
            continue;
        pin->setCoordinate(*coordinate);
        mapView()->addAnnotation(pin);
        only = coordinate;
    }
    // The choice goes by the number of shops, not of pins. For a single shop, "only" is that
    // shop's position, and a fixed span is needed because one point has no extent to fit.
    if (m_shopArray.size() >= 2)
        mapView()->showAnnotations(mapView()->annotations(), true);
    else if (only)
        mapView()->setRegion(platform::MapCoordinateRegion{*only, {SingleShopSpan, SingleShopSpan}}, true);
}

void QNCouponShopMapListController::back()
{
    if (QNCouponShopMapListControllerDelegate* delegate = m_delegate.get())
        delegate->couponShopMapListController(this);
}

void QNCouponShopMapListController::list()
{
    dismissViewController(true);
}

void QNCouponShopMapListController::naviClick(QNRegionAnnotationView* view)
{
    // A tap without a pin, or while the page is outside a navigation stack, ends before the
    // location page is allocated, so nothing is left unowned.
    const std::shared_ptr<QNRegionAnnotation> pin = view ? view->regionAnnotaytion() : nullptr;
    if (!pin || !navigationController())
        return;
    auto* location = new QNCouponLocationController;
    location->setShopModel(pin->shopModel());
    navigationController()->pushViewController(location, true);
}

platform::MapAnnotationView* QNCouponShopMapListController::viewForAnnotation(
    platform::MapView* mapView, const std::shared_ptr<platform::MapAnnotation>& annotation)
{
    if (!std::dynamic_pointer_cast<QNRegionAnnotation>(annotation))
        return nullptr;
    static const QString identifier = QStringLiteral("MKAnnotationView");
    // The unchecked cast relies on this identifier being used just for the views made below. A
    // reused view already has its delegate and callback, so it needs only the new annotation.
    auto* view = static_cast<QNRegionAnnotationView*>(mapView->dequeueReusableAnnotationViewWithIdentifier(identifier));
    if (view) {
        view->setAnnotation(annotation);
    } else {
        view = new QNRegionAnnotationView(annotation, identifier);
        view->setMyDelegate(this, [this](QNRegionAnnotationView* pinView) { naviClick(pinView); });
    }
    return view;
}
