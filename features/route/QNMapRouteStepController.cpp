/*
 * Shows one route as markers and a line on a map, above a table of its steps. The route must be
 * set before the view loads: viewDidLoad builds and places the views, then turns the steps into
 * annotations and one line, whose looks the map asks for through viewForAnnotation and
 * rendererForPolyline. The table reads the same step list by row, so a row and its step marker
 * describe the same step. Selecting a row and pressing the bar button both end in fitPoints, which
 * moves the map.
 */
#include "features/route/QNMapRouteStepController.h"

#include "base/GWImageService.h"
#include "base/QNColorTools.h"
#include "features/route/QNCouMapRouCell2.h"
#include "features/route/QNRouteTexts.h"
#include "features/route/RouteAnnotation.h"
#include "platform/BarButtonItem.h"
#include "platform/ClassRegistry.h"
#include "platform/MapGeometry.h"
#include "platform/MapView.h"
#include "platform/NavigationItem.h"
#include "platform/Screen.h"
#include "platform/TableView.h"
#include "platform/ViewColors.h"

#include <QLabel>

PLATFORM_REGISTER_VIEW_CONTROLLER(QNMapRouteStepController)

namespace qnmaproutestep {

// An image of the map kit's own resources ("images/icon_direction.png").
QImage kitImage(const QString& relative)
{
    // The name is passed on without its extension: "images/icon_direction.png" becomes
    // "images/icon_direction". A name with another ending goes through unchanged.
    QString name = relative;
    if (name.endsWith(QLatin1String(".png")))
        name.chop(4);
    return GWImageService::imageNamedInBundle(name, QStringLiteral("mapapi"));
}

// How one kind of marker is drawn. The identifier is also the reuse key of its views, so two looks
// must not share one: a reused view that is not rotated keeps the image it was made with.
struct MarkerLook {
    const char* identifier;
    const char* image;
    // Chooses the source of the image: kitImage() when true, GWImageService::imageNamed otherwise.
    bool kitImage;
    // The image is turned by the marker's degree, which differs between markers, so it is set
    // again whenever a view is handed out.
    bool rotated;
    bool raised; // stands on its point
};

// The looks are static, so the returned pointer stays valid and the caller must not free it. A
// type without a look, such as 2, gives null.
const MarkerLook* lookOf(int type)
{
    static const MarkerLook start{"start_node", "icon_routestart", false, false, true};
    static const MarkerLook end{"end_node", "icon_routeend", false, false, true};
    static const MarkerLook rail{"rail_node", "images/icon_nav_rail.png", true, false, false};
    static const MarkerLook step{"route_node", "images/icon_direction.png", true, true, false};
    static const MarkerLook way{"waypoint_node", "images/icon_nav_waypoint.png", true, true, false};
    switch (type) {
    case RouteAnnotation::Start: return &start;
    case RouteAnnotation::End: return &end;
    case RouteAnnotation::TransitStep: return &rail;
    case RouteAnnotation::RouteStep: return &step;
    case RouteAnnotation::WayPoint: return &way;
    default: return nullptr;
    }
}

} // namespace qnmaproutestep

QNMapRouteStepController::QNMapRouteStepController(QObject* parent)
    : QNBaseViewController(parent)
{
    setTitle(QStringLiteral("线路导航"));
}

QNMapRouteStepController::~QNMapRouteStepController()
{
    // The map view holds this page as its delegate and must not call it once it is destroyed. The
    // pointer is already null if the map view went first.
    if (m_mapView)
        m_mapView->setDelegate(nullptr);
}

platform::MapView* QNMapRouteStepController::mapView()
{
    // Made on first use as a child of the page's view, so callers need not check for null.
    if (!m_mapView) {
        m_mapView = new platform::MapView(view());
        m_mapView->setDelegate(this);
    }
    return m_mapView;
}

platform::TableView* QNMapRouteStepController::tableView()
{
    if (!m_tableView) {
        m_tableView = new platform::TableView(view());
        m_tableView->registerClass<QNCouMapRouCell2>(QStringLiteral("Cell"));
        m_tableView->setDataSource(this);
        m_tableView->setDelegate(this);
        m_tableView->setTableFooterView(new QWidget);
        platform::ViewColors::setBackgroundColor(m_tableView, Qt::transparent);
        platform::ViewColors::setBackgroundColor(m_tableView->viewport(), Qt::transparent);
        m_tableView->setBounces(false);
        m_tableView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // The header is built once, from the route held at this moment; a route set after the
        // first call of tableView() does not reach it.
        m_tableView->setTableHeaderView(makeHeader());
    }
    return m_tableView;
}

QString QNMapRouteStepController::vehicleLine(const platform::RouteLine& routeLine)
{
    if (routeLine.kind != platform::RouteKind::Transit)
        return {};
    QString line;
    // Each ride adds its title and a dash, and the last dash is cut below: a walk, "A", a walk and
    // "B" give "A-B-", then "A-B". A route of walks only stays empty, which makes headerView leave
    // out the title.
    for (const platform::RouteStep& step : routeLine.steps) {
        if (step.stepType != platform::RouteStep::Walk)
            line += step.vehicleTitle + QLatin1Char('-');
    }
    if (!line.isEmpty())
        line.chop(1);
    return line;
}

QString QNMapRouteStepController::summaryLine(const platform::RouteLine& routeLine)
{
    const QString time = QNRouteTexts::durationText(routeLine.duration, "%d秒", "%d分钟");
    // Whole kilometres, rounded down: 999 stays in metres, while 1000 and 1999 both show 1
    // kilometre.
    const QString distance = routeLine.distance > 999 ? QString::asprintf("%d公里", routeLine.distance / 1000)
                                                      : QString::asprintf("%d米", routeLine.distance);
    return QStringLiteral("%1   |   %2").arg(time, distance);
}

QWidget* QNMapRouteStepController::makeHeader()
{
    QLabel* label = nullptr;
    // The header is returned for the table, while the label inside it is kept so that
    // headerLabel() can reach it.
    QWidget* header = headerView(vehicleLine(m_routeLine), summaryLine(m_routeLine), &label);
    m_headerLabel = label;
    return header;
}

QWidget* QNMapRouteStepController::headerView(const QString& vehicles, const QString& summaryText, QLabel** label)
{
    const int screenWidth = platform::Screen::mainScreen().width();
    auto* header = new QWidget;
    platform::ViewColors::setBackgroundColor(header, Qt::white);
    auto* headerLabel = new QLabel(header);
    headerLabel->setWordWrap(true);
    headerLabel->setTextFormat(Qt::RichText);
    // white-space:pre keeps the runs of spaces around the bar, which rich text would collapse into
    // one. Texts are escaped before they enter the markup, so a "<" or "&" in a vehicle title
    // shows as itself.
    const QString summary = QStringLiteral("<span style=\"font-size:14px; color:#999999; white-space:pre\">%1</span>")
                                .arg(summaryText.toHtmlEscaped());
    if (vehicles.isEmpty()) {
        headerLabel->setText(summary);
    } else {
        headerLabel->setText(
            QStringLiteral(
                "<p style=\"line-height:10px; -qt-line-height-type:line-distance\"><span style=\"font-size:16px; "
                "color:#333333\">%1</span><br>%2</p>")
                .arg(vehicles.toHtmlEscaped(), summary));
    }
    const int labelWidth = screenWidth - 32;
    // The label wraps, so its height follows from its width, the screen less 16 on both sides, and
    // is at least 20.
    headerLabel->setGeometry(16, 12, labelWidth, std::max(20, headerLabel->heightForWidth(labelWidth)));
    auto* separator = new QWidget(header);
    platform::ViewColors::setBackgroundColor(separator, QNColorTools::colorWithHexString(QStringLiteral("#d0d0d0")));
    // bottom() of a QRect is top + height - 1, hence the + 1 before the margin of 12. A label 20
    // high ends at 31, the separator lies at 44 and the header is 45 high.
    const int separatorTop = headerLabel->geometry().bottom() + 1 + 12;
    separator->setGeometry(8, separatorTop, screenWidth - 16, 1);
    header->resize(screenWidth, separatorTop + 1);
    if (label)
        *label = headerLabel;
    return header;
}

void QNMapRouteStepController::viewDidLoad()
{
    QNBaseViewController::viewDidLoad();
    platform::ViewColors::setBackgroundColor(view(), QNColorTools::colorWithHexString(QStringLiteral("#eeeeee")));
    navigationItem()->setRightBarButtonItem(new platform::BarButtonItem(
        QStringLiteral("概览"), [this] { showPolyline(); }, this));
    // Both views must exist before the layout call, which returns early without them; the markers
    // follow once the map has its place.
    mapView();
    tableView();
    viewWillLayoutSubviews();
    refreshDataSource();
}

void QNMapRouteStepController::viewWillLayoutSubviews()
{
    QNBaseViewController::viewWillLayoutSubviews();
    if (!m_mapView || !m_tableView)
        return;
    // No content under the bars: the map from below them down to the 220-point table.
    const int top = topLayoutGuideLength();
    const int width = view()->width();
    // The table gets its fixed height and the map the rest. With a top of 64 and a view 667 high
    // the table starts at 447 and the map is 383 high. In a view 200 high the table starts at 64
    // and the map has no height left.
    const int tableTop = std::max(top, view()->height() - TableHeight);
    m_mapView->setGeometry(0, top, width, tableTop - top);
    m_tableView->setGeometry(0, tableTop, width, view()->height() - tableTop);
}

void QNMapRouteStepController::addMarker(int type, const QGeoCoordinate& coordinate, const QString& title, int degree)
{
    mapView()->addAnnotation(std::make_shared<RouteAnnotation>(type, coordinate, title, degree));
}

// Adds to the map without clearing it, so a second call would double the markers and the line;
// viewDidLoad calls it once.
void QNMapRouteStepController::refreshDataSource()
{
    const platform::RouteLine& route = m_routeLine;
    const bool transit = route.kind == platform::RouteKind::Transit;
    const qsizetype n = route.steps.size();
    for (qsizetype i = 0; i < n; ++i) {
        const platform::RouteStep& step = route.steps[i];
        // A one-step route gets both ends.
        if (i == 0)
            addMarker(RouteAnnotation::Start, route.starting.location, QStringLiteral("起点"));
        if (i == n - 1)
            addMarker(RouteAnnotation::End, route.terminal.location, QStringLiteral("终点"));
        // A callout title is plain text: the provider's colour spans go.
        const QString title = QNCouMapRouCell2::instructionBy(step.instruction);
        // Transit markers stand upright. The others turn by 30 degrees for each unit of direction,
        // so a direction of 3 gives 90.
        if (transit)
            addMarker(RouteAnnotation::TransitStep, step.entrance, title);
        else
            addMarker(RouteAnnotation::RouteStep, step.entrance, title, step.direction * 30);
    }
    // Way points are read for driving routes only and keep the default degree of 0.
    if (route.kind == platform::RouteKind::Driving) {
        for (const platform::RouteNode& wayPoint : route.wayPoints)
            addMarker(RouteAnnotation::WayPoint, wayPoint.location, wayPoint.title);
    }
    mapView()->addOverlay(std::make_shared<platform::MapPolyline>(route.points()));
}

void QNMapRouteStepController::mapViewDidFinishLoading(platform::MapView* mapView)
{
    // The first framing covers the markers; fitPoints takes over when the user picks a row or the
    // overview button.
    mapView->showAnnotations(mapView->annotations(), true);
}

platform::MapAnnotationView* QNMapRouteStepController::viewForAnnotation(
    platform::MapView* mapView, const std::shared_ptr<platform::MapAnnotation>& annotation)
{
    // An annotation of another class, or of a type without a look, gets null instead of a view.
    auto* marker = dynamic_cast<RouteAnnotation*>(annotation.get());
    const qnmaproutestep::MarkerLook* look = marker ? qnmaproutestep::lookOf(marker->type()) : nullptr;
    if (!look)
        return nullptr;
    const QString identifier = QLatin1String(look->identifier);
    const QString name = QLatin1String(look->image);
    const QImage image = look->kitImage ? qnmaproutestep::kitImage(name) : GWImageService::imageNamed(name);
    platform::MapAnnotationView* view = mapView->dequeueReusableAnnotationViewWithIdentifier(identifier);
    if (!view) {
        view = new platform::MapAnnotationView(annotation, identifier);
        view->setCanShowCallout(true);
        // An unrotated image is the same for all markers of its identifier, so setting it when the
        // view is made is enough.
        if (!look->rotated) {
            view->setImage(image);
            // Moves the view up by half its height, so that its lower edge rather than its centre
            // meets the coordinate: -20 for a view 40 high. The height is read after the image is
            // set.
            if (look->raised)
                view->setCenterOffset(QPointF(0, -view->height() / 2.0));
        }
    } else if (look->rotated) {
        view->update();
    }
    if (look->rotated) {
        view->setImage(image);
        view->setRotation(marker->degree());
    }
    // A reused view still refers to the marker it showed before, so the annotation is replaced on
    // both paths.
    view->setAnnotation(annotation);
    return view;
}

std::optional<platform::MapPolylineRenderer> QNMapRouteStepController::rendererForPolyline(
    platform::MapView*, const std::shared_ptr<platform::MapPolyline>&)
{
    platform::MapPolylineRenderer renderer;
    renderer.strokeColor = QNColorTools::colorWithHexString(QStringLiteral("#0080FF"));
    renderer.lineWidth = 3;
    renderer.alpha = 1;
    return renderer;
}

int QNMapRouteStepController::numberOfRowsInSection(platform::TableView*, int)
{
    return int(m_routeLine.steps.size());
}

platform::TableViewCell* QNMapRouteStepController::cellForRowAtIndexPath(platform::TableView* tableView,
                                                                         const platform::IndexPath& indexPath)
{
    // The cast relies on tableView() having registered QNCouMapRouCell2 under "Cell"; both must
    // change together.
    auto* cell = static_cast<QNCouMapRouCell2*>(tableView->dequeueReusableCell(QStringLiteral("Cell"), indexPath));
    // value() gives a default step for a row out of range, where indexing would be invalid.
    cell->setRouteStep(m_routeLine.steps.value(indexPath.row));
    return cell;
}

std::optional<double> QNMapRouteStepController::heightForRowAtIndexPath(platform::TableView*,
                                                                        const platform::IndexPath& indexPath)
{
    // Measured from the same step the cell shows, so height and content agree.
    return QNCouMapRouCell2::heightWithContent(m_routeLine.steps.value(indexPath.row));
}

void QNMapRouteStepController::fitPoints(const QList<QGeoCoordinate>& points)
{
    // Without points there is no first point to start the rectangle from, and the map stays where
    // it is.
    if (points.isEmpty())
        return;
    const QPointF first = platform::MapGeometry::mapPointForCoordinate(points.first());
    double left = first.x(), top = first.y(), right = first.x(), bottom = first.y();
    // Widens the rectangle to each point in projected map units, which setVisibleMapRect takes.
    // Points (10, 50), (30, 20) and (20, 40) give left 10, top 20, right 30 and bottom 50.
    for (const QGeoCoordinate& point : points) {
        const QPointF mapPoint = platform::MapGeometry::mapPointForCoordinate(point);
        left = std::min(left, mapPoint.x());
        top = std::min(top, mapPoint.y());
        right = std::max(right, mapPoint.x());
        bottom = std::max(bottom, mapPoint.y());
    }
    const QRectF bounds(QPointF(left, top), QPointF(right, bottom));
    mapView()->setVisibleMapRect(bounds, true);
}

void QNMapRouteStepController::didSelectRowAtIndexPath(platform::TableView*, const platform::IndexPath& indexPath)
{
    fitPoints(m_routeLine.steps.value(indexPath.row).points);
}

void QNMapRouteStepController::showPolyline()
{
    // The selection goes first, since the map is about to show the whole route and no longer the
    // selected step.
    if (const auto selected = tableView()->indexPathForSelectedRow())
        tableView()->deselectRowAtIndexPath(*selected, true);
    fitPoints(m_routeLine.points());
}
