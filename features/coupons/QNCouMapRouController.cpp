/*
 * Draws one route that has already been worked out and lists its steps; no route is requested
 * here. The stored QVariant picks the form: holding a JSON object it is read as a transit plan,
 * otherwise as a RouteLine, and the header, the map and the rows each repeat that test.
 * setResponse and setRoute have to come before the view loads, since viewDidLoad builds the header
 * and the markers from them once. Rows are not cached: stepAt derives a step from the route again,
 * for the cell and for its height. Selecting a row zooms in, and showPolyline undoes it.
 */
#include "features/coupons/QNCouMapRouController.h"

#include "features/coupons/QNCouponMaps.h"
#include "features/coupons/QNCouponTransitStepModel.h"
#include "features/coupons/QNCouponViews.h"
#include "features/route/QNCouMapRouCell2.h"
#include "features/route/QNMapRouteStepController.h"
#include "features/route/RouteAnnotation.h"
#include "platform/BarButtonItem.h"
#include "platform/ClassRegistry.h"
#include "platform/MapView.h"
#include "platform/NavigationItem.h"
#include "platform/Screen.h"
#include "platform/TableView.h"
#include "platform/ViewColors.h"

#include <QJsonArray>
#include <QLabel>

PLATFORM_REGISTER_VIEW_CONTROLLER(QNCouMapRouController)

QNCouMapRouController::QNCouMapRouController(QObject* parent)
    : QNBaseViewController(parent)
{
    setTitle(QStringLiteral("线路导航"));
}

QNCouMapRouController::~QNCouMapRouController()
{
    // The map holds a plain pointer to this page as its delegate, so it is cleared in case the map
    // lives longer. m_mapView is a QPointer and reads null when the map was never made or has
    // already been destroyed.
    if (m_mapView)
        m_mapView->setDelegate(nullptr);
}

QGeoCoordinate QNCouMapRouController::bd_encrypt(const QGeoCoordinate& coordinate)
{
    return QNCouponTransitStepModel::bd_encrypt(coordinate);
}

QGeoCoordinate QNCouMapRouController::bd_decrypt(const QGeoCoordinate& coordinate)
{
    return QNCouponTransitStepModel::bd_decrypt(coordinate);
}

platform::MapView* QNCouMapRouController::mapView()
{
    if (!m_mapView)
        m_mapView = QNCouponMaps::systemMapView(view(), this);
    return m_mapView;
}

platform::TableView* QNCouMapRouController::tableView()
{
    if (!m_tableView) {
        // The pointer is set before the header is made and the table is filled in only once. The
        // header texts are fixed at this moment: a later setRoute would reach the rows on a
        // reload, but not the header.
        m_tableView = QNCouponViews::table(view(), nullptr, nullptr);
        m_tableView->registerClass<QNCouMapRouCell2>(QStringLiteral("Cell"));
        m_tableView->setDataSource(this);
        m_tableView->setDelegate(this);
        m_tableView->setContentInset({});
        m_tableView->setTableFooterView(new QWidget);
        m_tableView->setTableHeaderView(makeHeader());
    }
    return m_tableView;
}

// Transit steps are built from the plan's legs and carry no points, which is why
// didSelectRowAtIndexPath reads a leg's path itself. value() returns an empty step or object for a
// row out of range. An unset route takes the first branch and reads as an empty RouteLine.
platform::RouteStep QNCouMapRouController::stepAt(int row) const
{
    if (!isTransit()) {
        const platform::RouteLine route = m_route.value<platform::RouteLine>();
        return route.steps.value(row);
    }
    const QJsonObject subStep = QNCouponMaps::firstSteps(m_route.value<QJsonObject>()).value(row);
    platform::RouteStep step;
    step.kind = platform::RouteKind::Transit;
    step.instruction = QNCouMapRouCell2::instructionBy(subStep.value(QLatin1String("stepInstruction")).toString());
    // Type 5 is the walking leg; any other value, also a missing one that reads as 0, becomes a
    // bus leg.
    step.stepType =
        subStep.value(QLatin1String("type")).toInt() == 5 ? platform::RouteStep::Walk : platform::RouteStep::Bus;
    return step;
}

QString QNCouMapRouController::headerTitle() const
{
    if (isTransit())
        return QNCouponMaps::vehicleNames(m_route.value<QJsonObject>(), QStringLiteral("-"));
    return QStringLiteral("%1-%2").arg(m_response.source.name, m_response.destination.name);
}

QString QNCouMapRouController::headerSummary() const
{
    double seconds = 0;
    double metres = 0;
    if (isTransit()) {
        const QJsonObject plan = m_route.value<QJsonObject>();
        seconds = plan.value(QLatin1String("duration")).toDouble();
        metres = plan.value(QLatin1String("distance")).toDouble();
    } else {
        const platform::RouteLine route = m_route.value<platform::RouteLine>();
        seconds = platform::Directions::expectedTravelTime(route);
        metres = route.distance;
    }
    // Seconds become whole minutes and metres become kilometres with two decimals: 1500 and 3456
    // give "25分钟   |   3.46公里". Fields missing from a plan count as 0.
    return QString::asprintf("%.0f分钟   |   %.2f公里", seconds / 60, metres / 1000);
}

QWidget* QNCouMapRouController::makeHeader()
{
    return QNMapRouteStepController::headerView(headerTitle(), headerSummary(), &m_headerLabel);
}

void QNCouMapRouController::viewDidLoad()
{
    QNBaseViewController::viewDidLoad();
    platform::ViewColors::setBackgroundColor(view(), QNCouponViews::color("#eeeeee"));
    mapView();
    tableView()->show();
    // Laid out by hand so that the map already has its size when addAO fits the markers into it.
    viewWillLayoutSubviews();
    addAO();
}

void QNCouMapRouController::viewWillLayoutSubviews()
{
    QNBaseViewController::viewWillLayoutSubviews();
    // A layout pass before viewDidLoad stops here; going on would make the map early through
    // mapView().
    if (!m_tableView)
        return;
    const int top = topLayoutGuideLength();
    const int width = view()->width();
    // The table takes the bottom TableHeight and the map the rest. With a height of 667 and top 64
    // the table starts at 447 and the map is 383 high; with a height of 200 the table starts at
    // 64, is 136 high, and the map gets no height instead of a negative one.
    const int tableTop = std::max(top, view()->height() - TableHeight);
    mapView()->setGeometry(0, top, width, tableTop - top);
    m_tableView->setGeometry(0, tableTop, width, view()->height() - tableTop);
}

void QNCouMapRouController::addAO()
{
    if (isTransit())
        addTransit();
    else
        addWalkingOrDrive();
}

void QNCouMapRouController::addWalkingOrDrive()
{
    const platform::RouteLine route = m_route.value<platform::RouteLine>();
    mapView()->addOverlay(std::make_shared<platform::MapPolyline>(platform::Directions::polyline(route)));
    // Both markers come from the ends in the response, not from the route's own points, and the
    // map is then fitted to the markers rather than to the line.
    mapView()->addAnnotation(std::make_shared<RouteAnnotation>(RouteAnnotation::Start, m_response.source.coordinate,
                                                               QStringLiteral("起点")));
    mapView()->addAnnotation(std::make_shared<RouteAnnotation>(RouteAnnotation::End, m_response.destination.coordinate,
                                                               QStringLiteral("终点")));
    mapView()->showAnnotations(mapView()->annotations(), true);
}

// Walks the legs in order, joining their paths into one line and placing markers on the way. A
// walk, a bus and a walk give the start marker on leg 0, a boarding marker on leg 1 and the end
// marker on leg 2.
void QNCouMapRouController::addTransit()
{
    const QList<QJsonObject> legs = QNCouponMaps::firstSteps(m_route.value<QJsonObject>());
    // Tells a usable point from one near 0,0, which is what missing numbers would read as.
    const auto aboveOne = [](const QGeoCoordinate& point) { return point.latitude() > 1 && point.longitude() > 1; };
    QList<QGeoCoordinate> line;
    for (qsizetype i = 0; i < legs.size(); ++i) {
        const QJsonObject& step = legs[i];
        const QJsonObject originValue = step.value(QLatin1String("stepOriginLocation")).toObject();
        // The leg's origin is given in BD-09 and is converted for the map; it serves only as the
        // fallback place when the path has no usable point.
        const QGeoCoordinate origin =
            bd_decrypt(QGeoCoordinate(float(originValue.value(QLatin1String("lat")).toDouble()),
                                      float(originValue.value(QLatin1String("lng")).toDouble())));
        // A leg without a path ends the whole method: markers of earlier legs stay, but neither
        // the fit nor the line below is reached.
        const QJsonValue pathValue = step.value(QLatin1String("path"));
        if (pathValue.isUndefined() || pathValue.isNull())
            return;
        const QList<QGeoCoordinate> points = QNCouponTransitStepModel::pathPoints(pathValue.toString());
        // A path of a single point adds nothing to the line, though it can still place a marker.
        // As the legs share one polyline, the ends of neighbouring legs are joined by a straight
        // stretch.
        if (points.size() > 1)
            line += points;
        const QString subtitle =
            QNCouMapRouCell2::instructionBy(step.value(QLatin1String("stepInstruction")).toString());
        const auto add = [&](int type, const QGeoCoordinate& at, const QString& title) {
            auto marker = std::make_shared<RouteAnnotation>(type, at, title);
            marker->setSubtitle(subtitle);
            mapView()->addAnnotation(marker);
        };
        if (i == 0) {
            add(RouteAnnotation::Start, !points.isEmpty() && aboveOne(points.first()) ? points.first() : origin,
                QStringLiteral("起点"));
            // With one leg the loop never gets to the last-leg case below, so the end marker is
            // set here from the same path.
            if (legs.size() == 1 && !points.isEmpty())
                add(RouteAnnotation::End, points.last(), QStringLiteral("终点"));
            // The first leg gets no boarding marker even when it is a ride, since the start marker
            // already stands at that point.
            continue;
        }
        // Without a usable last point the end marker falls back to where the last leg begins.
        if (i == legs.size() - 1)
            add(RouteAnnotation::End, !points.isEmpty() && aboveOne(points.last()) ? points.last() : origin,
                QStringLiteral("终点"));
        const QJsonValue vehicle = step.value(QLatin1String("vehicle"));
        // Not an else of the case above: a last leg that is a ride gets both the end marker and a
        // boarding marker at its first point.
        if (step.value(QLatin1String("type")).toInt() != 5 && vehicle.isObject() && !points.isEmpty())
            add(RouteAnnotation::TransitStep, points.first(),
                vehicle.toObject().value(QLatin1String("name")).toVariant().toString());
    }
    mapView()->showAnnotations(mapView()->annotations(), true);
    mapView()->addOverlay(std::make_shared<platform::MapPolyline>(line));
}

// Undoes a row selection: fits all markers again, clears the selected row if there is one, and
// takes away the button that called this.
void QNCouMapRouController::showPolyline()
{
    mapView()->showAnnotations(mapView()->annotations(), true);
    if (const auto selected = tableView()->indexPathForSelectedRow())
        tableView()->deselectRowAtIndexPath(*selected, true);
    navigationItem()->setRightBarButtonItem(nullptr);
}

platform::MapAnnotationView* QNCouMapRouController::viewForAnnotation(
    platform::MapView* mapView, const std::shared_ptr<platform::MapAnnotation>& annotation)
{
    static const QNCouponMaps::MarkerImages images{"icon_routestart",   "icon_routeend",     "icon_nav_bus",
                                                   "route_icon_change", "route_icon_change", "icon_nav_waypoint"};
    return QNCouponMaps::routeAnnotationView(mapView, annotation, images);
}

std::optional<platform::MapPolylineRenderer> QNCouMapRouController::rendererForPolyline(
    platform::MapView*, const std::shared_ptr<platform::MapPolyline>&)
{
    return platform::MapPolylineRenderer{QNCouponViews::color("#0080FF"), 4, 0.7};
}

int QNCouMapRouController::numberOfRowsInSection(platform::TableView*, int)
{
    if (isTransit())
        return int(QNCouponMaps::firstSteps(m_route.value<QJsonObject>()).size());
    return int(m_route.value<platform::RouteLine>().steps.size());
}

platform::TableViewCell* QNCouMapRouController::cellForRowAtIndexPath(platform::TableView* tableView,
                                                                      const platform::IndexPath& indexPath)
{
    // The cast relies on tableView() having registered QNCouMapRouCell2 under "Cell"; both have to
    // change together.
    auto* cell = static_cast<QNCouMapRouCell2*>(tableView->dequeueReusableCell(QStringLiteral("Cell"), indexPath));
    cell->setRouteStep(stepAt(indexPath.row));
    return cell;
}

std::optional<double> QNCouMapRouController::heightForRowAtIndexPath(platform::TableView*,
                                                                     const platform::IndexPath& indexPath)
{
    return QNCouMapRouCell2::heightWithContent(stepAt(indexPath.row));
}

void QNCouMapRouController::didSelectRowAtIndexPath(platform::TableView*, const platform::IndexPath& indexPath)
{
    QList<QGeoCoordinate> points;
    if (isTransit()) {
        const QJsonValue path =
            QNCouponMaps::firstSteps(m_route.value<QJsonObject>()).value(indexPath.row).value(QLatin1String("path"));
        if (!path.isUndefined() && !path.isNull())
            points = QNCouponTransitStepModel::pathPoints(path.toString());
    } else {
        points = stepAt(indexPath.row).points;
    }
    // A step without points leaves the map where it is, but the button is still set, so the row
    // can be deselected through it.
    if (!points.isEmpty())
        mapView()->setVisibleMapRect(QNCouponMaps::boundingMapRect(points), true);
    navigationItem()->setRightBarButtonItem(new platform::BarButtonItem(
        QStringLiteral("概览"), [this] { showPolyline(); }, this));
}
