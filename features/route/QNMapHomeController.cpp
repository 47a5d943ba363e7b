/*
 * Shows one destination on a map and estimates the trip to it from the user's position. Loading
 * the view builds the map, toolbar and location service; each appearance starts the service, and
 * the first valid fix stops it, becomes the start pin and triggers an estimate. Short trips go
 * straight to a walking search, longer ones through a reverse geocode to a transit search. The
 * replies meet in estimateAnswered, where a generation counter filters out old ones. Successful
 * results are kept and passed on when a toolbar kind opens the planning page.
 */
#include "features/route/QNMapHomeController.h"

#include "base/GWImageService.h"
#include "base/QNColorTools.h"
#include "base/ZRAppConfig.h"
#include "features/route/QNCouMapNavToolbar.h"
#include "features/route/QNMapRouteLineController.h"
#include "features/route/QNRouteTexts.h"
#include "platform/AlertView.h"
#include "platform/BarButtonItem.h"
#include "platform/Button.h"
#include "platform/ClassRegistry.h"
#include "platform/ExternalURLOpener.h"
#include "platform/ImageView.h"
#include "platform/MapGeometry.h"
#include "platform/MapView.h"
#include "platform/NavigationController.h"
#include "platform/NavigationItem.h"
#include "platform/PinAnnotationView.h"
#include "platform/ReverseGeocoder.h"
#include "platform/RouteSearch.h"
#include "platform/ViewColors.h"
#include "platform/ViewTag.h"

#include <QUrlQuery>

PLATFORM_REGISTER_VIEW_CONTROLLER(QNMapHomeController)

namespace qnmaphome {

// The walking, geocode and transit requests share this one datum, so the same annotation
// coordinates are read alike by each of them.
constexpr auto Datum = platform::CoordinateConverter::Datum::MapKit;

// A null annotation becomes a default-constructed node, so callers can build a request without
// checking first.
platform::RouteNode nodeOf(const std::shared_ptr<platform::PointAnnotation>& annotation)
{
    return annotation ? platform::RouteNode{annotation->coordinate(), annotation->title()} : platform::RouteNode{};
}

} // namespace qnmaphome

QNMapHomeController::QNMapHomeController(QObject* parent)
    : QNBaseViewController(parent)
{
    setTitle(QStringLiteral("线路导航"));
}

// Delegates to the plain constructor for the title, then stores the destination, which viewDidLoad
// later reads to place the pin.
QNMapHomeController::QNMapHomeController(const QString& title, const QGeoCoordinate& coordinate, QObject* parent)
    : QNMapHomeController(parent)
{
    setToPointAnnotation(std::make_shared<platform::PointAnnotation>(coordinate, title));
}

// The map and the location service hold this object as their delegate, so both are detached before
// it goes. The service is still null if the view never loaded, and the QPointer reads null if the
// map was destroyed earlier.
QNMapHomeController::~QNMapHomeController()
{
    if (m_locService) {
        m_locService->setDelegate(nullptr);
        m_locService->stopUserLocationService();
    }
    if (m_mapView)
        m_mapView->setDelegate(nullptr);
}

// Builds the map on first use and returns the same one afterwards. The QPointer turns null when
// the map widget is destroyed, so a later call would build a new one instead of returning a
// dangling pointer.
platform::MapView* QNMapHomeController::mapView()
{
    if (!m_mapView) {
        m_mapView = new platform::MapView(view());
        m_mapView->setZoomLevel(16);
        m_mapView->setDelegate(this);
    }
    return m_mapView;
}

QNCouMapNavToolbar* QNMapHomeController::menuToolbar()
{
    if (!m_menuToolbar) {
        m_menuToolbar = new QNCouMapNavToolbar(view());
        m_menuToolbar->setDelegate(this);
        // Stays disabled until the first valid fix, so that a route kind cannot be picked while
        // there is no start point.
        m_menuToolbar->setUserInteractionEnabled(false);
    }
    return m_menuToolbar;
}

void QNMapHomeController::viewDidLoad()
{
    QNBaseViewController::viewDidLoad();
    platform::ViewColors::setBackgroundColor(view(), QNColorTools::colorWithHexString(QStringLiteral("#eeeeee")));
    auto* navi = new platform::Button;
    navi->setTitle(QStringLiteral("导航"));
    navi->setTitleColor(QNColorTools::colorWithHexString(QStringLiteral("#f97070")));
    QFont font(QStringLiteral("HelveticaNeue-CondensedBlack"));
    font.setPixelSize(13);
    font.setWeight(QFont::Black);
    navi->setTitleFont(font);
    navi->resize(navi->sizeHint());
    connect(navi, &QAbstractButton::clicked, this, &QNMapHomeController::nativeNavi);
    navigationItem()->setRightBarButtonItem(new platform::BarButtonItem(navi, this));

    // Both calls are made for their side effect of creating the widgets; the layout pass returns
    // early unless the two exist.
    mapView();
    menuToolbar();
    if (m_toPointAnnotation) {
        mapView()->addAnnotation(m_toPointAnnotation);
        mapView()->setCenterCoordinate(m_toPointAnnotation->coordinate(), true);
    }
    // Only created here. The service is started in viewWillAppear, so returning to the page also
    // asks for a fresh fix.
    m_locService = new platform::MapLocationService(this);
    m_locService->setDelegate(this);

    m_positionButton = new platform::Button(view());
    m_positionButton->setImage(GWImageService::imageNamed(QStringLiteral("icon_position")));
    connect(m_positionButton, &QAbstractButton::clicked, this, &QNMapHomeController::positionAction);
    // Laid out by hand because the position button has only just been created and has no geometry
    // yet.
    viewWillLayoutSubviews();
}

void QNMapHomeController::viewWillLayoutSubviews()
{
    QNBaseViewController::viewWillLayoutSubviews();
    if (!m_mapView || !m_menuToolbar)
        return;
    // No content under the bars: the map from below them down to the 60-point toolbar.
    const int top = topLayoutGuideLength();
    const int width = view()->width();
    // With a view 667 high and top 64, the toolbar starts at 607 and the map is 543 high. In a
    // view only 100 high, the maximum picks 64 over 40, so the map height becomes 0 rather than
    // negative and the toolbar gets the remaining 36.
    const int toolbarTop = std::max(top, view()->height() - ToolbarHeight);
    m_mapView->setGeometry(0, top, width, toolbarTop - top);
    m_menuToolbar->setGeometry(0, toolbarTop, width, view()->height() - toolbarTop);
    if (m_positionButton) {
        // The button is 44 wide and starts 54 from the right edge, which leaves a margin of 10.
        // Raising it keeps it above the map, its sibling in the same view.
        m_positionButton->setGeometry(width - 54, top + 10, 44, 44);
        m_positionButton->raise();
    }
}

// Needed on every appearance, since didUpdateUserLocation stops the service after one valid fix.
void QNMapHomeController::viewWillAppear(bool animated)
{
    QNBaseViewController::viewWillAppear(animated);
    if (m_locService)
        m_locService->startUserLocationService();
}

// Recentres on the last fix taken and does nothing before the first one arrives.
void QNMapHomeController::positionAction()
{
    if (m_fromPointAnnotation)
        mapView()->setCenterCoordinate(m_fromPointAnnotation->coordinate(), true);
}

void QNMapHomeController::didUpdateUserLocation(platform::MapLocationService* service,
                                                const platform::UserLocation& location)
{
    // An invalid location returns before the service is stopped, so it keeps running and a later
    // update can still supply the start point.
    if (!location.isValid())
        return;
    service->stopUserLocationService();
    // The previous start pin is removed first; otherwise each return to the page would leave
    // another one on the map.
    if (m_fromPointAnnotation)
        mapView()->removeAnnotation(m_fromPointAnnotation);
    // Assigned before the annotation is added, because viewForAnnotation recognises the start pin
    // by comparing it with this pointer.
    m_fromPointAnnotation = std::make_shared<platform::PointAnnotation>(location.coordinate(), location.title);
    mapView()->addAnnotation(m_fromPointAnnotation);
    mapView()->showAnnotations(mapView()->annotations(), false);
    refreshDataSource();
    menuToolbar()->setUserInteractionEnabled(true);
}

// Needs both ends, so without a destination no estimate starts. It may be called repeatedly: each
// run supersedes the previous one.
void QNMapHomeController::refreshDataSource()
{
    if (!m_fromPointAnnotation || !m_toPointAnnotation)
        return;
    // Raised before any request is sent, so the new requests capture the new number and replies to
    // earlier ones no longer match.
    ++m_generation;
    const double metres = platform::MapGeometry::metersBetweenMapPoints(
        platform::MapGeometry::mapPointForCoordinate(m_fromPointAnnotation->coordinate()),
        platform::MapGeometry::mapPointForCoordinate(m_toPointAnnotation->coordinate()));
    menuToolbar()->label3()->setText(QStringLiteral("时间获取中..."));
    // The distance is measured between map points, not along roads. A trip of 999 metres is
    // estimated on foot, one of exactly 1000 by transit.
    const bool walk = walksDistance(metres);
    menuToolbar()->fillKinds(walk);
    if (walk)
        onClickWalkSearch();
    else
        onClickReverseGeocode();
}

// The generation is captured by value, so the reply carries the number that was current when the
// request went out.
void QNMapHomeController::onClickWalkSearch()
{
    const quint64 generation = m_generation;
    platform::RouteSearch::shared()->walkingSearch(
        qnmaphome::nodeOf(m_fromPointAnnotation), qnmaphome::nodeOf(m_toPointAnnotation), qnmaphome::Datum, this,
        [this, generation](const platform::RouteSearchResult& result) { estimateAnswered(result, generation); });
}

// The transit search requires a city name, which the start coordinate alone does not give, so it
// is looked up first. The start annotation is dereferenced unchecked; refreshDataSource, the
// caller, has already made sure it exists.
void QNMapHomeController::onClickReverseGeocode()
{
    const quint64 generation = m_generation;
    platform::ReverseGeocoder::shared()->reverseGeocode(
        m_fromPointAnnotation->coordinate(), qnmaphome::Datum, this,
        [this, generation](const platform::ReverseGeocodeResult& result, platform::MapSearchErrorCode code) {
            // A failed geocode leaves the estimate waiting.
            if (generation == m_generation && code == platform::MapSearchErrorCode::NoError)
                onClickBusSearch(result.addressDetail.city);
        });
}

void QNMapHomeController::onClickBusSearch(const QString& city)
{
    // Reading the counter again is correct here: the geocode callback has just checked it and
    // calls this method directly, so the number still belongs to the same estimate.
    const quint64 generation = m_generation;
    platform::RouteSearch::shared()->transitSearch(
        city, qnmaphome::nodeOf(m_fromPointAnnotation), qnmaphome::nodeOf(m_toPointAnnotation), qnmaphome::Datum, this,
        [this, generation](const platform::RouteSearchResult& result) { estimateAnswered(result, generation); });
}

// Uses the duration of the first route only. An error and an answer without routes both give the
// text for unknown.
QString QNMapHomeController::estimateText(const platform::RouteSearchResult& result)
{
    if (result.error != platform::MapSearchErrorCode::NoError || result.routes.isEmpty())
        return QStringLiteral("未知");
    return QNRouteTexts::durationText(result.routes.first().duration, "约%d秒", "约%d分钟");
}

void QNMapHomeController::estimateAnswered(const platform::RouteSearchResult& result, quint64 generation)
{
    // The answer of an estimate that a newer fix replaced changes nothing.
    if (generation != m_generation)
        return;
    menuToolbar()->label3()->setText(estimateText(result));
    // A failed or empty answer has already changed the label but is not stored, so a stored result
    // contains at least one route.
    if (result.error != platform::MapSearchErrorCode::NoError || result.routes.isEmpty())
        return;
    if (result.kind == platform::RouteKind::Walking)
        m_walkingRouteResult = result;
    else
        m_transitRouteResult = result;
}

void QNMapHomeController::couMapNavToolbar(int kind)
{
    if (!navigationController())
        return;
    // Kind 0 stands for walking; other kinds receive the transit result. Either optional may still
    // be empty, as only the estimated kind is fetched here, and the planning page runs its own
    // searches once it loads.
    auto* routeLine = new QNMapRouteLineController;
    routeLine->setRouteType(kind);
    // The annotation objects are shared, not copied. When the planning page moves its start point
    // with setCoordinate, the annotation held here moves with it.
    routeLine->setFromPointAnnotation(m_fromPointAnnotation);
    routeLine->setToPointAnnotation(m_toPointAnnotation);
    if (kind == 0)
        routeLine->setWalkingRouteResult(m_walkingRouteResult);
    else
        routeLine->setTransitRouteResult(m_transitRouteResult);
    navigationController()->pushViewController(routeLine, true);
}

platform::MapAnnotationView* QNMapHomeController::viewForAnnotation(
    platform::MapView* mapView, const std::shared_ptr<platform::MapAnnotation>& annotation)
{
    // Both pins share one reuse identifier, so a recycled view may last have shown the other pin.
    const QString identifier = QStringLiteral("renameMark");
    platform::MapAnnotationView* view = mapView->dequeueReusableAnnotationViewWithIdentifier(identifier);
    if (view)
        view->setAnnotation(annotation);
    else
        view = new platform::PinAnnotationView(annotation, identifier);
    const bool start = annotation == m_fromPointAnnotation;
    // Set for reused and new views alike, since a reused view could otherwise keep the wrong icon.
    // The start is told apart by pointer identity, not by coordinate, so two pins at the same spot
    // still get different icons.
    view->setImage(
        GWImageService::imageNamed(start ? QStringLiteral("icon_yourplace") : QStringLiteral("icon_targetposition")));
    return view;
}

// Builds an address with the fixed host "navigation" and three query items. Coordinates are
// written as latitude, then longitude, with six fixed decimals: 39.9 and 116.4 become
// 39.900000,116.400000. Going through QUrlQuery keeps the name a separate item instead of pasting
// it into the address by hand.
QUrl QNMapHomeController::navigationURL(const QString& scheme, const QGeoCoordinate& destination, const QString& name,
                                        const QString& returnScheme)
{
    QUrl url;
    url.setScheme(scheme);
    url.setHost(QStringLiteral("navigation"));
    QUrlQuery query;
    query.addQueryItem(
        QStringLiteral("destination"),
        QStringLiteral("%1,%2").arg(destination.latitude(), 0, 'f', 6).arg(destination.longitude(), 0, 'f', 6));
    query.addQueryItem(QStringLiteral("name"), name);
    query.addQueryItem(QStringLiteral("back"), returnScheme);
    url.setQuery(query);
    return url;
}

void QNMapHomeController::nativeNavi()
{
    if (!m_toPointAnnotation)
        return;
    const ZRAppConfig& config = ZRAppConfig::shareInstance();
    const QUrl url = navigationURL(config.navigationAppScheme(), m_toPointAnnotation->coordinate(),
                                   m_toPointAnnotation->title(), config.appReturnScheme());
    // An empty scheme means no application is configured, and it goes the same way as an
    // application that cannot be opened: on to the download prompt.
    if (!config.navigationAppScheme().isEmpty() && platform::ExternalURLOpener::canOpenURL(url)) {
        platform::ExternalURLOpener::openURL(url);
        return;
    }
    auto* alert = new platform::AlertView(QStringLiteral("温馨提示"), QStringLiteral("使用导航需要先下载安装地图应用"),
                                          this, QStringLiteral("取消"), {QStringLiteral("前往下载")});
    // The tag lets the delegate callback tell this alert from others that report to the same
    // object.
    alert->setTag(DownloadAlertTag);
    alert->show();
}

void QNMapHomeController::alertViewClickedButtonAtIndex(platform::AlertView* alertView, int buttonIndex)
{
    // Index 1 is the download button, the first one after cancel; other buttons and other alerts
    // end here.
    if (alertView->tag() != DownloadAlertTag || buttonIndex != 1)
        return;
    // Only a web address is opened from the configuration.
    const QUrl download(ZRAppConfig::shareInstance().navigationAppDownloadURL());
    // QUrl stores schemes in lower case, so comparing with lower-case names also accepts an
    // address configured as HTTPS.
    if (download.isValid()
        && (download.scheme() == QLatin1String("http") || download.scheme() == QLatin1String("https")))
        platform::ExternalURLOpener::openURL(download, QStringLiteral("本机无法打开下载页面"));
}
