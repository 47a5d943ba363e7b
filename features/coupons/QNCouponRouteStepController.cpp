/*
 * Draws one route on the map of the step page it extends and hands that page a text and a line for
 * each step. The shop, response and route must be set before the view loads, because viewDidLoad
 * reads them once to build the pins and the route line. Step texts and step lines both come from
 * m_route.steps in the same order, so one index serves for both.
 */
#include "features/coupons/QNCouponRouteStepController.h"

#include "base/GWImageService.h"
#include "features/coupons/QNCouponMaps.h"
#include "features/coupons/QNCouponStepPager.h"
#include "platform/ClassRegistry.h"
#include "platform/MapView.h"
#include "platform/PinAnnotationView.h"
#include "platform/PointAnnotation.h"

PLATFORM_REGISTER_VIEW_CONTROLLER(QNCouponRouteStepController)

QNCouponRouteStepController::QNCouponRouteStepController(QObject* parent)
    : QNCouponStepMapController(ScrollerHeight, QColor(0, 0, 255), parent)
{
}

QString QNCouponRouteStepController::stepText(const platform::RouteStep& step)
{
    // The distance is rounded to whole metres, so 120.4 reads "距离：120 米". The instruction goes
    // through UTF-8 because asprintf reads a %s argument as UTF-8.
    return QString::asprintf("%s\n距离：%.0f 米", step.instruction.toUtf8().constData(), double(step.distance));
}

void QNCouponRouteStepController::viewDidLoad()
{
    QNCouponStepMapController::viewDidLoad();
    auto start = std::make_shared<platform::PointAnnotation>(m_response.source.coordinate, QStringLiteral("当前位置"));
    start->setSubtitle(m_response.source.name);
    auto end = std::make_shared<platform::PointAnnotation>(m_response.destination.coordinate, m_shopModel.name());
    end->setSubtitle(m_response.destination.name);
    mapView()->addAnnotations({start, end});
    mapView()->addOverlay(std::make_shared<platform::MapPolyline>(platform::Directions::polyline(m_route)));
    // Comes last because it frames the annotations the map already holds, so both pins must have
    // been added.
    show();
}

void QNCouponRouteStepController::layOutSteps()
{
    QStringList texts;
    for (const platform::RouteStep& step : m_route.steps)
        texts.append(stepText(step));
    stepPager()->setStepTexts(texts);
}

QList<QGeoCoordinate> QNCouponRouteStepController::stepLine(int index) const
{
    // value() gives an empty step for an index out of range, so the result is then an empty line.
    return m_route.steps.value(index).points;
}

void QNCouponRouteStepController::show()
{
    mapView()->setVisibleMapRect(QNCouponMaps::boundingMapRect(m_route.points()));
    mapView()->showAnnotations(mapView()->annotations(), true);
}

platform::MapAnnotationView* QNCouponRouteStepController::viewForAnnotation(
    platform::MapView* mapView, const std::shared_ptr<platform::MapAnnotation>& annotation)
{
    static const QString identifier = QStringLiteral("annotationViewID");
    platform::MapAnnotationView* view = mapView->dequeueReusableAnnotationViewWithIdentifier(identifier);
    // A reused view still shows its former pin, so the annotation is replaced here and the image
    // is set again below.
    if (view)
        view->setAnnotation(annotation);
    else
        view = new platform::PinAnnotationView(annotation, identifier);
    view->setCanShowCallout(true);
    // The title tells the pins apart, so this text must stay equal to the start title given in
    // viewDidLoad; otherwise the start gets the end icon.
    view->setImage(GWImageService::imageNamed(annotation->title() == QStringLiteral("当前位置")
                                                  ? QStringLiteral("icon_nav_start")
                                                  : QStringLiteral("icon_nav_end")));
    return view;
}
