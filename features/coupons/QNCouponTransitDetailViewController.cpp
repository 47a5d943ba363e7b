/*
 * Feeds one transit plan into the step map page. viewDidLoad() flattens the legs and their
 * alternatives into m_steps, whose index is shared by the strip pages, stepLine() and the pins.
 * The overview line is built separately from the raw JSON by show(), which keeps it for later
 * calls, so setSteps() has to come before the page loads.
 */
#include "features/coupons/QNCouponTransitDetailViewController.h"

#include "features/coupons/QNCouponMaps.h"
#include "features/coupons/QNCouponStepPager.h"
#include "features/route/RouteAnnotation.h"
#include "platform/ClassRegistry.h"
#include "platform/MapView.h"

PLATFORM_REGISTER_VIEW_CONTROLLER(QNCouponTransitDetailViewController)

QNCouponTransitDetailViewController::QNCouponTransitDetailViewController(QObject* parent)
    : QNCouponStepMapController(ScrollerHeight, QColor(0x00, 0x7a, 0xff), parent)
{
}

QString QNCouponTransitDetailViewController::stepText(const QNCouponTransitStepModel& step)
{
    // A step of 180 seconds, 3 stops and 1200 metres starts "约3分钟 3站地 1200 米". stop_num() brings
    // its own trailing space and sname() its own leading newline, so an absent value leaves no
    // gap.
    return QString::asprintf("约%.0f分钟 ", step.duration().toDouble() / 60) + step.stop_num()
        + QString::asprintf("%.0f 米", step.distance().toDouble()) + QLatin1Char('\n') + step.stepInstruction()
        + step.sname();
}

void QNCouponTransitDetailViewController::viewDidLoad()
{
    // The base goes first because it creates the pager and lays out the map that show() draws on.
    QNCouponStepMapController::viewDidLoad();
    m_steps.clear();
    // legsOfPlan() takes a whole plan, so the bare legs are wrapped under the key it reads.
    const QJsonObject plan{{QStringLiteral("steps"), m_oriDic}};
    for (const QList<QNCouponTransitStepModel>& leg : QNCouponTransitStepModel::legsOfPlan(plan))
        m_steps += leg;
    show();
}

void QNCouponTransitDetailViewController::layOutSteps()
{
    QStringList texts;
    for (const QNCouponTransitStepModel& step : m_steps)
        texts.append(stepText(step));
    stepPager()->setStepTexts(texts);
    annotations(m_steps);
}

QList<QGeoCoordinate> QNCouponTransitDetailViewController::stepLine(int index) const
{
    // An empty result tells showStep() to leave the map alone, both for an index outside the steps
    // and for a step without a line.
    if (index < 0 || index >= m_steps.size() || !m_steps[index].polyline())
        return {};
    return m_steps[index].polyline()->coordinates();
}

void QNCouponTransitDetailViewController::annotations(const QList<QNCouponTransitStepModel>& steps)
{
    // Both show() and layOutSteps() come through here, so the old pins are cleared first or they
    // would pile up.
    mapView()->removeAnnotations(mapView()->annotations());
    const qsizetype last = steps.size() - 1;
    for (qsizetype i = 0; i < steps.size(); ++i) {
        const QNCouponTransitStepModel& step = steps[i];
        // Steps without a line get no pin, even at the ends of the route. A single step with a
        // line gets both the start and the end pin, and the last of several gets its own step pin
        // besides the end pin.
        if (!step.polyline())
            continue;
        if (i == 0)
            mapView()->addAnnotation(std::make_shared<RouteAnnotation>(
                RouteAnnotation::Start, step.stepOriginLocation(), QStringLiteral("起点")));
        if (i == last)
            mapView()->addAnnotation(std::make_shared<RouteAnnotation>(
                RouteAnnotation::End, step.stepDestinationLocation(), QStringLiteral("终点")));
        if (i > 0) {
            auto ride = std::make_shared<RouteAnnotation>(RouteAnnotation::TransitStep, step.stepOriginLocation(),
                                                          step.start_name());
            ride->setSubtitle(step.stepInstruction());
            mapView()->addAnnotation(ride);
        }
    }
}

void QNCouponTransitDetailViewController::show()
{
    if (!m_polyline) {
        QList<QGeoCoordinate> points;
        for (const QJsonValue& leg : m_oriDic) {
            // A leg that is not an array reads as empty and adds no points.
            const QJsonArray alternatives = leg.toArray();
            if (!alternatives.isEmpty())
                points += QNCouponTransitStepModel::pathPoints(
                    alternatives.first().toObject().value(QLatin1String("path")).toString());
        }
        m_polyline = std::make_shared<platform::MapPolyline>(points);
    }
    // Clearing first keeps repeated calls from laying the half-transparent line over itself, which
    // would darken it.
    mapView()->removeOverlays(mapView()->overlays());
    mapView()->addOverlay(m_polyline);
    mapView()->setVisibleMapRect(QNCouponMaps::boundingMapRect(m_polyline->coordinates()));
    annotations(m_steps);
    mapView()->showAnnotations(mapView()->annotations(), true);
}

platform::MapAnnotationView* QNCouponTransitDetailViewController::viewForAnnotation(
    platform::MapView* mapView, const std::shared_ptr<platform::MapAnnotation>& annotation)
{
    static const QNCouponMaps::MarkerImages images{"icon_nav_start", "icon_nav_end",   "icon_nav_bus",
                                                   "icon_nav_rail",  "icon_direction", "icon_nav_waypoint"};
    return QNCouponMaps::routeAnnotationView(mapView, annotation, images);
}
