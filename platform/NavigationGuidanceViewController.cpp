/*
 * Shows a planned route on a map and tells the driver the current step and what is left. Each
 * position from the location service goes to the map and then to followPosition(), which picks the
 * nearest step and calls showStep() to rewrite both texts. m_currentStep and m_position carry the
 * state between these calls. The widgets and the service are made in viewDidLoad(), and the later
 * view callbacks rely on them being there.
 */
#include "platform/NavigationGuidanceViewController.h"

#include "platform/Button.h"
#include "platform/MapGeometry.h"
#include "platform/MapView.h"

#include <QLabel>
#include <limits>

namespace platform {

namespace navigationguidance {

// Whole metres below 1000, then kilometres with one decimal: 999 gives "999米" and 1000 gives
// "1.0公里".
QString distanceText(int meters)
{
    if (meters < 1000)
        return QStringLiteral("%1米").arg(meters);
    return QStringLiteral("%1公里").arg(meters / 1000.0, 0, 'f', 1);
}

// Distance in metres from a point to the segment a-b (flat at this scale).
double distanceToSegment(const QGeoCoordinate& p, const QGeoCoordinate& a, const QGeoCoordinate& b)
{
    const QPointF pp = MapGeometry::mapPointForCoordinate(p);
    const QPointF pa = MapGeometry::mapPointForCoordinate(a);
    const QPointF pb = MapGeometry::mapPointForCoordinate(b);
    const QPointF ab = pb - pa;
    // This is the squared length, which is what the projection divides by. It is 0 when a and b
    // coincide; t then stays 0 and the result is the distance to a.
    const double length = QPointF::dotProduct(ab, ab);
    double t = length > 0 ? QPointF::dotProduct(pp - pa, ab) / length : 0;
    // Keeps the nearest point on the segment. With a at 0,0 and b at 10,0, the point 4,3 gives t =
    // 0.4 and is measured to 4,0, while -5,2 gives -0.5, clamped to 0, and is measured to a.
    t = std::clamp(t, 0.0, 1.0);
    return MapGeometry::metersBetweenMapPoints(pp, pa + ab * t);
}

} // namespace navigationguidance

NavigationGuidanceViewController::NavigationGuidanceViewController(const RouteLine& route,
                                                                   CoordinateConverter::Datum datum, QObject* parent)
    : ViewController(parent)
    , m_route(route)
    , m_datum(datum)
{
    setTitle(QStringLiteral("导航"));
}

NavigationGuidanceViewController::~NavigationGuidanceViewController() = default;

void NavigationGuidanceViewController::viewDidLoad()
{
    QWidget* root = view();
    root->setAutoFillBackground(true);
    // Created first so that the labels and the button, later children of the same parent, lie over
    // it.
    m_mapView = new MapView(root);
    m_mapView->setDatum(m_datum);
    m_mapView->setShowsScale(true);
    m_line = std::make_shared<MapPolyline>(m_route.points());
    m_mapView->addOverlay(m_line);
    m_mapView->setZoomLevel(17);
    if (m_route.starting.location.isValid())
        m_mapView->setCenterCoordinate(m_route.starting.location);

    m_instruction = new QLabel(root);
    m_instruction->setWordWrap(true);
    m_instruction->setStyleSheet(QStringLiteral("background: rgba(30, 40, 50, 220); color: white; padding: 8px;"));
    QFont font = m_instruction->font();
    font.setPixelSize(18);
    m_instruction->setFont(font);
    m_remaining = new QLabel(root);
    m_remaining->setStyleSheet(QStringLiteral("background: rgba(255, 255, 255, 230); color: #333333; padding: 6px;"));
    m_exitButton = new Button(root);
    m_exitButton->setTitle(QStringLiteral("退出导航"));
    m_exitButton->setTitleColor(Qt::white);
    m_exitButton->setBackgroundColor(QColor(0xf9, 0x70, 0x70));
    m_exitButton->setCornerRadius(4);
    connect(m_exitButton, &QAbstractButton::clicked, this, &NavigationGuidanceViewController::exitRequested);

    m_locationService = new MapLocationService(this);
    // Map and service get the same datum as the route, so positions can be compared with its
    // points directly.
    m_locationService->setDatum(m_datum);
    m_locationService->setDelegate(this);
    // Fills the texts before the first position arrives, from the step's full distance, or from a
    // position that followPosition() stored before the view was loaded.
    showStep();
}

void NavigationGuidanceViewController::viewWillAppear(bool animated)
{
    ViewController::viewWillAppear(animated);
    m_mapView->setUserTrackingMode(MapView::UserTrackingMode::FollowWithHeading);
    // Positions are requested only between appearing and disappearing.
    m_locationService->startUserLocationService();
}

void NavigationGuidanceViewController::viewWillDisappear(bool animated)
{
    ViewController::viewWillDisappear(animated);
    m_locationService->stopUserLocationService();
}

void NavigationGuidanceViewController::viewWillLayoutSubviews()
{
    const QSize size = view()->size();
    m_mapView->setGeometry(0, 0, size.width(), size.height());
    m_instruction->setGeometry(0, 20, size.width(), 64);
    // The text ends 120 short of the right edge to leave room for the button: at a width of 568 it
    // ends at 448 and the button spans 458 to 558.
    m_remaining->setGeometry(0, size.height() - 40, size.width() - 120, 40);
    m_exitButton->setGeometry(size.width() - 110, size.height() - 36, 100, 32);
}

void NavigationGuidanceViewController::didUpdateUserLocation(MapLocationService*, const UserLocation& userLocation)
{
    m_mapView->updateLocationData(userLocation);
    followPosition(userLocation.coordinate());
}

void NavigationGuidanceViewController::followPosition(const QGeoCoordinate& position)
{
    // An invalid position leaves the last step and texts as they are.
    if (!position.isValid())
        return;
    m_position = position;
    double best = std::numeric_limits<double>::max();
    // Searches the whole route each time, so the step can move back as well as forward. Steps with
    // fewer than two points have no segment and cannot be picked; if none has one, the current
    // step stays.
    for (int i = 0; i < m_route.steps.size(); ++i) {
        const QList<QGeoCoordinate>& points = m_route.steps.at(i).points;
        for (int j = 1; j < points.size(); ++j) {
            const double d = navigationguidance::distanceToSegment(position, points.at(j - 1), points.at(j));
            // On a tie the earlier step wins, for instance at the point where two steps meet.
            if (d < best) {
                best = d;
                m_currentStep = i;
            }
        }
    }
    showStep();
}

QString NavigationGuidanceViewController::instructionText() const
{
    return m_instruction ? m_instruction->text() : QString();
}

QString NavigationGuidanceViewController::remainingText() const
{
    return m_remaining ? m_remaining->text() : QString();
}

void NavigationGuidanceViewController::showStep()
{
    // Positions may come before the view is loaded; they are stored and shown later.
    if (!m_instruction)
        return;
    // Without steps the index 0 would be out of range below.
    if (m_route.steps.isEmpty()) {
        m_instruction->setText(QStringLiteral("没有可用的路线"));
        m_remaining->clear();
        return;
    }
    const RouteStep& step = m_route.steps.at(m_currentStep);
    int toStepEnd = step.distance;
    // Once a position is known, the straight line to the step's exit replaces the planned length.
    if (m_position.isValid() && step.exit.isValid())
        toStepEnd = int(MapGeometry::metersBetweenCoordinates(m_position, step.exit));
    // Both values go in with one arg() call, so a "%2" inside the instruction text is not taken
    // for a placeholder.
    m_instruction->setText(
        QStringLiteral("%1\n本段还有%2").arg(step.instruction, navigationguidance::distanceText(toStepEnd)));
    int remaining = toStepEnd;
    long long seconds = 0;
    for (int i = m_currentStep + 1; i < m_route.steps.size(); ++i) {
        remaining += m_route.steps.at(i).distance;
        seconds += m_route.steps.at(i).duration;
    }
    // The current step's time is scaled by the share left. With 200 of 500 metres left of a 60
    // second step that is 24 s; later steps of 136 s bring it to 160 s. A step of zero length adds
    // no time and avoids the division.
    if (step.distance > 0)
        seconds += (long long)(step.duration * double(toStepEnd) / step.distance);
    // Adding 59 rounds up to full minutes: 160 s shows 3, and 0 s shows 0.
    m_remaining->setText(
        QStringLiteral("剩余 %1  约%2分钟").arg(navigationguidance::distanceText(remaining)).arg((seconds + 59) / 60));
}

} // namespace platform
