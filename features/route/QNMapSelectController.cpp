/*
 * Lets the user pick a coordinate by tapping a map. Loading the view creates the page's own marker
 * from the given start point; each tap moves that marker and redraws it through refreshMap. send()
 * passes the marker's coordinate to the block and then leaves the page. The start point and the
 * block are supplied by the caller.
 */
#include "features/route/QNMapSelectController.h"

#include "base/QNColorTools.h"
#include "platform/BarButtonItem.h"
#include "platform/ClassRegistry.h"
#include "platform/MapView.h"
#include "platform/NavigationController.h"
#include "platform/NavigationItem.h"
#include "platform/ViewColors.h"

PLATFORM_REGISTER_VIEW_CONTROLLER(QNMapSelectController)

QNMapSelectController::QNMapSelectController(QObject* parent)
    : QNBaseViewController(parent)
{
    setTitle(QStringLiteral("我的位置"));
}

QNMapSelectController::~QNMapSelectController()
{
    // Keeps a map view that is still alive from calling a destroyed delegate.
    if (m_mapView)
        m_mapView->setDelegate(nullptr);
}

platform::MapView* QNMapSelectController::mapView()
{
    if (!m_mapView) {
        m_mapView = new platform::MapView(view());
        m_mapView->setZoomLevel(16);
        m_mapView->setDelegate(this);
    }
    return m_mapView;
}

void QNMapSelectController::viewDidLoad()
{
    QNBaseViewController::viewDidLoad();
    platform::ViewColors::setBackgroundColor(view(), QNColorTools::colorWithHexString(QStringLiteral("#eeeeee")));
    navigationItem()->setRightBarButtonItem(new platform::BarButtonItem(
        QStringLiteral("选择"), [this] { send(); }, this));
    mapView();
    viewWillLayoutSubviews();
    // A new annotation is made rather than the given one shared, so taps do not move the caller's
    // start point. Without a start point the coordinate is invalid and refreshMap shows no marker
    // until the first tap.
    m_pointAnnotation = std::make_shared<platform::PointAnnotation>(
        m_fromPointAnnotation ? m_fromPointAnnotation->coordinate() : QGeoCoordinate(),
        m_fromPointAnnotation ? m_fromPointAnnotation->title() : QString());
    refreshMap();
}

void QNMapSelectController::viewWillLayoutSubviews()
{
    QNBaseViewController::viewWillLayoutSubviews();
    if (!m_mapView)
        return;
    const int top = topLayoutGuideLength();
    m_mapView->setGeometry(0, top, view()->width(), std::max(0, view()->height() - top));
}

void QNMapSelectController::refreshMap()
{
    // Cleared before the validity check, so the map never keeps an old marker and never holds two.
    mapView()->removeAnnotations(mapView()->annotations());
    if (!m_pointAnnotation || !m_pointAnnotation->coordinate().isValid())
        return;
    mapView()->setCenterCoordinate(m_pointAnnotation->coordinate(), true);
    mapView()->addAnnotation(m_pointAnnotation);
}

void QNMapSelectController::onClickedMapBlank(platform::MapView*, const QGeoCoordinate& coordinate)
{
    // The marker exists only once viewDidLoad has run; earlier taps are ignored.
    if (!m_pointAnnotation)
        return;
    m_pointAnnotation->setCoordinate(coordinate);
    refreshMap();
}

void QNMapSelectController::send()
{
    if (!m_viewDidLoadBlock || !m_pointAnnotation)
        return;
    const QGeoCoordinate coordinate = m_pointAnnotation->coordinate();
    // The block may replace itself; call a copy.
    const ViewDidLoadBlock block = m_viewDidLoadBlock;
    block(coordinate.latitude(), coordinate.longitude());
    // The block has run by now, so the caller has the coordinate before the page is popped.
    if (navigationController())
        navigationController()->popViewControllerAnimated(true);
}
