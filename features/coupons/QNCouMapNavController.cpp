/*
 * Shows a destination on a map, locates the user and estimates the travel time between the two. A
 * valid fix reaches addAnnotation(), which stops the location service, redraws the markers and
 * starts an estimate through refreshDataSource(). Short distances ask for a walking route, others
 * for a transit plan, and both answers end in estimate(). m_estimate numbers these requests so
 * that late answers are ignored. The navigation button and the toolbar stay disabled until the
 * first fix, as both need a known start.
 */
#include "features/coupons/QNCouMapNavController.h"

#include "base/GWImageService.h"
#include "base/QNHUD.h"
#include "features/coupons/QNCouMapNavBottomMenuView.h"
#include "features/coupons/QNCouMapRouController.h"
#include "features/coupons/QNCouMapSelController.h"
#include "features/coupons/QNCouponMaps.h"
#include "features/coupons/QNCouponTransitQuery.h"
#include "features/coupons/QNCouponViews.h"
#include "features/route/QNCouMapNavToolbar.h"
#include "platform/BarButtonItem.h"
#include "platform/Button.h"
#include "platform/ClassRegistry.h"
#include "platform/Directions.h"
#include "platform/MapGeometry.h"
#include "platform/MapView.h"
#include "platform/NavigationController.h"
#include "platform/NavigationItem.h"
#include "platform/PinAnnotationView.h"
#include "platform/Screen.h"
#include "platform/ViewColors.h"

#include <QGraphicsOpacityEffect>

PLATFORM_REGISTER_VIEW_CONTROLLER(QNCouMapNavController)

QNCouMapNavController::QNCouMapNavController(QObject* parent)
    : QNBaseViewController(parent)
    , m_transitQuery(new QNCouponTransitQuery(this))
{
    setTitle(QStringLiteral("线路导航"));
    connect(m_transitQuery, &QNCouponTransitQuery::finished, this, [this](const QNCouponTransitQuery::Result& result) {
        // m_transitEstimate is the number the transit query was started under; if another estimate
        // has begun since, the result is out of date.
        if (m_transitEstimate != m_estimate)
            return;
        // A failed query and an empty list of plans are treated alike; otherwise the first plan's
        // duration is used.
        const bool none = !result.plans || result.plans->isEmpty();
        estimate(none ? 0 : result.plans->first().value(QLatin1String("duration")).toDouble(), none);
    });
}

QNCouMapNavController::~QNCouMapNavController()
{
    // The service is a child of this object and is destroyed only in the QObject destructor, after
    // this class's part is gone. Clearing the delegates keeps both objects from calling back into
    // it.
    if (m_locService)
        m_locService->setDelegate(nullptr);
    if (m_mapView)
        m_mapView->setDelegate(nullptr);
}

platform::MapView* QNCouMapNavController::mapView()
{
    // Created on first use, with this controller as its delegate.
    if (!m_mapView)
        m_mapView = QNCouponMaps::systemMapView(view(), this);
    return m_mapView;
}

QNCouMapNavToolbar* QNCouMapNavController::menuToolbar()
{
    if (!m_menuToolbar) {
        m_menuToolbar = new QNCouMapNavToolbar(view());
        m_menuToolbar->setDelegate(this);
        // Stays off until setLocated(true), because the pages it opens are given m_from.
        m_menuToolbar->setUserInteractionEnabled(false);
    }
    return m_menuToolbar;
}

QNCouMapNavBottomMenuView* QNCouMapNavController::toolbar()
{
    if (!m_toolbar) {
        m_toolbar = new QNCouMapNavBottomMenuView(view());
        m_toolbar->hide();
        m_toolbar->setDelegate(this);
        m_toolbar->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    return m_toolbar;
}

void QNCouMapNavController::viewDidLoad()
{
    QNBaseViewController::viewDidLoad();
    // The converted coordinate is written back into the annotation, so the marker on the map and
    // the annotation handed to the next page both carry it. m_to must be read after this step, or
    // the route would end at a different point from the marker.
    if (m_toPointAnnotation)
        m_toPointAnnotation->setCoordinate(QNCouMapRouController::bd_decrypt(m_toPointAnnotation->coordinate()));
    m_to = m_toPointAnnotation ? m_toPointAnnotation->coordinate() : QGeoCoordinate();
    platform::ViewColors::setBackgroundColor(view(), QNCouponViews::color("#eeeeee"));
    m_navigationButton = new platform::BarButtonItem(
        QStringLiteral("导航"), [this] { navigation(); }, this);
    m_navigationButton->setTintColor(QNCouponViews::color("#f97070"));
    m_navigationButton->setEnabled(false);
    navigationItem()->setRightBarButtonItem(m_navigationButton);
    mapView();
    menuToolbar()->show();
    m_locationButton = new platform::Button(view());
    m_locationButton->setImage(GWImageService::imageNamed(QStringLiteral("QNicon_position")));
    auto* opacity = new QGraphicsOpacityEffect(m_locationButton);
    opacity->setOpacity(0.7);
    m_locationButton->setGraphicsEffect(opacity);
    connect(m_locationButton, &platform::Button::clicked, this, &QNCouMapNavController::locationAction);
    // Called by hand once the toolbar and the button exist, so that they have their places before
    // the first search starts.
    viewWillLayoutSubviews();
    QNHUD::showHudInView(this, view(), QStringLiteral("正在定位..."));
    m_locService = new platform::MapLocationService(this);
    // The datum and the delegate are set before the start, so that the first fix already comes in
    // the right datum and is not missed.
    m_locService->setDatum(platform::CoordinateConverter::Datum::Shifted);
    m_locService->setDelegate(this);
    m_locService->startUserLocationService();
}

void QNCouMapNavController::viewWillLayoutSubviews()
{
    QNBaseViewController::viewWillLayoutSubviews();
    // A layout pass can come before viewDidLoad() has built the toolbar; there is nothing to place
    // then.
    if (!m_menuToolbar)
        return;
    const int top = topLayoutGuideLength();
    const int width = view()->width();
    // In a view shorter than the bar, the bar starts at the top guide and the map's height becomes
    // 0 instead of negative.
    const int toolbarTop = std::max(top, view()->height() - ToolbarHeight);
    mapView()->setGeometry(0, top, width, toolbarTop - top);
    m_menuToolbar->setGeometry(0, toolbarTop, width, view()->height() - toolbarTop);
    if (m_locationButton) {
        // On a 375-wide screen the button spans 337 to 369, leaving 6 points at the right. It is
        // raised because it lies over the map.
        m_locationButton->setGeometry(platform::Screen::mainScreen().width() - 38, top + 12, 32, 32);
        m_locationButton->raise();
    }
}

void QNCouMapNavController::setLocated(bool located)
{
    // Needs m_navigationButton, which viewDidLoad() creates before the location service starts.
    m_navigationButton->setEnabled(located);
    menuToolbar()->setUserInteractionEnabled(located);
}

void QNCouMapNavController::didUpdateUserLocation(platform::MapLocationService*, const platform::UserLocation& location)
{
    // An invalid location is skipped and the service keeps running, so a later fix can still end
    // the search.
    if (location.isValid())
        addAnnotation(location.coordinate());
}

void QNCouMapNavController::didFailToLocateUserWithError(platform::MapLocationService* service, const platform::Error&)
{
    service->stopUserLocationService();
    QNHUD::hideHud(this);
    QNHUD::showHint(QStringLiteral("定位失败"));
    // The destination is shown even without a start. The buttons are not touched here, so after a
    // first failure they stay disabled.
    if (m_toPointAnnotation) {
        mapView()->addAnnotation(m_toPointAnnotation);
        mapView()->setCenterCoordinate(m_to, true);
    }
}

void QNCouMapNavController::addAnnotation(const QGeoCoordinate& from)
{
    m_from = from;
    // One fix per search is enough; without the stop, each further fix would clear the markers and
    // request a new estimate.
    m_locService->stopUserLocationService();
    mapView()->updateLocationData(m_locService->userLocation());
    // The destination is removed along with the rest, so adding it again below does not put it on
    // the map twice.
    mapView()->removeAnnotations(mapView()->annotations());
    QNHUD::hideHud(this);
    setLocated(true);
    if (m_toPointAnnotation)
        mapView()->addAnnotation(m_toPointAnnotation);
    mapView()->showAnnotations(mapView()->annotations(), true);
    refreshDataSource();
}

void QNCouMapNavController::refreshDataSource()
{
    // Advanced before any request goes out: when a second fix makes this 2, an answer still under
    // way for number 1 no longer matches.
    ++m_estimate;
    menuToolbar()->label3()->setText(QStringLiteral("时间获取中..."));
    const double metres = platform::MapGeometry::metersBetweenCoordinates(m_from, m_to);
    // 999 metres is a walk; exactly 1000 is already a bus trip. The toolbar gets the same choice
    // as the request.
    const bool walk = metres < 1000;
    menuToolbar()->fillKinds(walk);
    if (walk)
        refreshDataWalking();
    else
        refreshDataBus();
}

void QNCouMapNavController::estimate(double seconds, bool failed)
{
    // 700 seconds is 11.67 minutes and shows as "约12分钟". The seconds are ignored when failed is
    // set.
    menuToolbar()->label3()->setText(failed ? QStringLiteral("未知") : QString::asprintf("约%.0f分钟", seconds / 60));
}

void QNCouMapNavController::refreshDataWalking()
{
    // Copied into the callback, because m_estimate may have moved on by the time the answer comes.
    const int number = m_estimate;
    const platform::Directions::Request request{platform::MapItem{m_from, {}}, platform::MapItem{m_to, {}},
                                                platform::Directions::TransportType::Walking, false};
    platform::Directions::calculate(
        request, this, [this, number](const platform::Directions::Response& response, const platform::Error& error) {
            if (number != m_estimate)
                return;
            if (!error.isNull()) {
                // On an error the line of an earlier walk stays on the map; only the time changes
                // to unknown.
                estimate(0, true);
                return;
            }
            // A new walk replaces the line drawn before.
            if (m_walkingLine)
                mapView()->removeOverlay(m_walkingLine);
            // Kept in a member so that the next walk can find this line and remove it.
            m_walkingLine =
                std::make_shared<platform::MapPolyline>(platform::Directions::polyline(response.routes.first()));
            mapView()->addOverlay(m_walkingLine);
            estimate(platform::Directions::expectedTravelTime(response.routes.first()), false);
        });
}

void QNCouMapNavController::refreshDataDrive()
{
    const int number = m_estimate;
    const platform::Directions::Request request{platform::MapItem{m_from, {}}, platform::MapItem{m_to, {}},
                                                platform::Directions::TransportType::Automobile, false};
    platform::Directions::calculate(
        request, this, [this, number](const platform::Directions::Response& response, const platform::Error& error) {
            if (number == m_estimate)
                estimate(error.isNull() ? platform::Directions::expectedTravelTime(response.routes.first()) : 0,
                         !error.isNull());
        });
}

void QNCouMapNavController::refreshDataBus()
{
    // Set before the start, so that the finished handler can match the result to this estimate.
    m_transitEstimate = m_estimate;
    // The transit query gets converted copies; m_from and m_to keep the values that the map and
    // the walking request use.
    const QGeoCoordinate origin = QNCouMapRouController::bd_encrypt(m_from);
    const QGeoCoordinate destination = QNCouMapRouController::bd_encrypt(m_to);
    m_transitQuery->start({std::nullopt, origin.latitude(), origin.longitude()},
                          {std::nullopt, destination.latitude(), destination.longitude()});
}

void QNCouMapNavController::couMapNavToolbar(int kind)
{
    // Checked before the page is created, since without a navigation controller nothing would take
    // it over.
    if (!navigationController())
        return;
    auto* list = new QNCouMapSelController;
    // The page gets its route kind and both ends before it is pushed, so they are there when its
    // view loads.
    list->setRouteType(kind);
    list->setUserLocation(m_from);
    list->setToPointAnnotation(m_toPointAnnotation);
    navigationController()->pushViewController(list, true);
}

void QNCouMapNavController::navigation()
{
    QNCouponMaps::openInMaps(m_toPointAnnotation ? m_toPointAnnotation->title() : QString(), m_to);
}

void QNCouMapNavController::locationAction()
{
    // The button is a toggle: a tap during a search cancels it and leaves the markers and the last
    // estimate as they are. Otherwise a new search starts, and its fix goes through
    // addAnnotation() again.
    if (m_locService->isRunning()) {
        m_locService->stopUserLocationService();
        QNHUD::hideHud(this);
        return;
    }
    QNHUD::showHudInView(this, view(), QStringLiteral("正在定位..."));
    m_locService->startUserLocationService();
}

platform::MapAnnotationView* QNCouMapNavController::viewForAnnotation(
    platform::MapView* mapView, const std::shared_ptr<platform::MapAnnotation>& annotation)
{
    static const QString identifier = QStringLiteral("annotationViewID");
    platform::MapAnnotationView* view = mapView->dequeueReusableAnnotationViewWithIdentifier(identifier);
    // A reused view still holds its former annotation, so it must be given the new one. The
    // callout and the image are set for both new and reused views.
    if (view)
        view->setAnnotation(annotation);
    else
        view = new platform::MapAnnotationView(annotation, identifier);
    view->setCanShowCallout(true);
    view->setImage(GWImageService::imageNamed(QStringLiteral("icon_targetposition")));
    return view;
}

std::optional<platform::MapPolylineRenderer> QNCouMapNavController::rendererForPolyline(
    platform::MapView*, const std::shared_ptr<platform::MapPolyline>&)
{
    // Every line gets the same style, whichever polyline is asked about.
    return platform::MapPolylineRenderer{QNCouponViews::color("#0080FF"), 4, 0.7};
}
