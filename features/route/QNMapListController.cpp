/*
 * Puts a list of points on a map and opens a route page for the one whose bubble is tapped. The
 * points must be set before the view loads, because viewDidLoad adds them to the map once. Fitting
 * them into view waits for the map's finished-loading callback.
 */
#include "features/route/QNMapListController.h"

#include "base/QNColorTools.h"
#include "features/route/QNMapHomeController.h"
#include "platform/ClassRegistry.h"
#include "platform/MapView.h"
#include "platform/NavigationController.h"
#include "platform/ViewColors.h"

PLATFORM_REGISTER_VIEW_CONTROLLER(QNMapListController)

QNMapListController::QNMapListController(QObject* parent)
    : QNBaseViewController(parent)
{
    setTitle(QStringLiteral("地图"));
}

QNMapListController::QNMapListController(const QList<QGeoCoordinate>& coordinates, const QStringList& titles,
                                         QObject* parent)
    : QNMapListController(parent)
{
    // The coordinates set the count: three coordinates with one title give three points, and
    // surplus titles are ignored.
    for (qsizetype i = 0; i < coordinates.size(); ++i)
        m_annotations.append(std::make_shared<platform::PointAnnotation>(coordinates[i], titles.value(i)));
}

QNMapListController::~QNMapListController()
{
    // Detaches the delegate so the map cannot call back into a destroyed controller.
    if (m_mapView)
        m_mapView->setDelegate(nullptr);
}

platform::MapView* QNMapListController::mapView()
{
    if (!m_mapView) {
        m_mapView = new platform::MapView(view());
        m_mapView->setDelegate(this);
    }
    return m_mapView;
}

void QNMapListController::viewDidLoad()
{
    QNBaseViewController::viewDidLoad();
    platform::ViewColors::setBackgroundColor(view(), QNColorTools::colorWithHexString(QStringLiteral("#eeeeee")));
    mapView();
    viewWillLayoutSubviews();
    for (const auto& annotation : m_annotations)
        mapView()->addAnnotation(annotation);
}

void QNMapListController::viewWillLayoutSubviews()
{
    QNBaseViewController::viewWillLayoutSubviews();
    if (!m_mapView)
        return;
    const int top = topLayoutGuideLength();
    // The height is clamped at 0 for a view shorter than the bars above it.
    m_mapView->setGeometry(0, top, view()->width(), std::max(0, view()->height() - top));
}

void QNMapListController::mapViewDidFinishLoading(platform::MapView* mapView)
{
    mapView->showAnnotations(mapView->annotations(), true);
}

void QNMapListController::annotationViewForBubble(platform::MapView*, platform::MapAnnotationView* view)
{
    // Without a navigation controller there is nowhere to push, so the check comes before the page
    // is allocated.
    if (!view || !view->annotation() || !navigationController())
        return;
    const auto& annotation = view->annotation();
    auto* home = new QNMapHomeController;
    // Set before the push, since the route page reads its destination while loading. The new
    // annotation keeps the two pages from sharing one object.
    home->setToPointAnnotation(
        std::make_shared<platform::PointAnnotation>(annotation->coordinate(), annotation->title()));
    navigationController()->pushViewController(home, true);
}
