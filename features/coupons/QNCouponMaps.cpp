/*
 * Stateless helpers behind the coupon map pages: they turn a shop's stored position into map
 * coordinates, measure lines, read the JSON plans of transit answers and build marker views. The
 * pin, the hand-off to the maps application and the driving and walking requests go ahead only
 * with a position from shopCoordinate. For transit, transitRows wraps each plan in a QVariant row,
 * and vehicleNames later reads the same JSON for the row's title. Missing or wrongly typed JSON
 * fields read as empty values instead of failing.
 */
#include "features/coupons/QNCouponMaps.h"

#include "base/GWImageService.h"
#include "base/QNHUD.h"
#include "features/coupons/QNCouponTransitStepModel.h"
#include "features/route/RouteAnnotation.h"
#include "platform/MapAnnotationView.h"
#include "platform/MapGeometry.h"
#include "platform/MapView.h"
#include "platform/NavigationService.h"
#include "services/station/QNCouponShopModel.h"

#include <QJsonArray>

platform::MapView* QNCouponMaps::systemMapView(QWidget* parent, platform::MapViewDelegate* delegate)
{
    // The parent widget owns the map. The delegate is a plain pointer, so a page that may go first
    // has to clear it, as the location page's destructor does.
    auto* map = new platform::MapView(parent);
    map->setDatum(platform::CoordinateConverter::Datum::Shifted);
    map->setZoomLevel(15);
    map->setDelegate(delegate);
    return map;
}

std::optional<QGeoCoordinate> QNCouponMaps::shopCoordinate(const QNCouponShopModel& shop)
{
    const auto position = shop.position();
    // The pair is latitude, then longitude, and the limits themselves pass. (39.9, 116.4) is
    // accepted; the same numbers swapped are refused because 116.4 is over 90.
    if (!position || std::abs(position->first) > 90 || std::abs(position->second) > 180)
        return std::nullopt;
    return QNCouponTransitStepModel::bd_decrypt(QGeoCoordinate(position->first, position->second));
}

QRectF QNCouponMaps::boundingMapRect(const QList<QGeoCoordinate>& coordinates)
{
    if (coordinates.isEmpty())
        return {};
    // Both corners start from a real point; starting from (0, 0) would pull the origin into the
    // rectangle. Points (2, 5) and (4, 1) give low (2, 1) and high (4, 5), and a single point
    // gives a rectangle of zero size.
    QPointF low = platform::MapGeometry::mapPointForCoordinate(coordinates.first());
    QPointF high = low;
    for (const QGeoCoordinate& coordinate : coordinates) {
        const QPointF point = platform::MapGeometry::mapPointForCoordinate(coordinate);
        low = QPointF(std::min(low.x(), point.x()), std::min(low.y(), point.y()));
        high = QPointF(std::max(high.x(), point.x()), std::max(high.y(), point.y()));
    }
    return QRectF(low, high);
}

bool QNCouponMaps::openInMaps(const QString& name, const QGeoCoordinate& destination)
{
    // The destination must already be in the shifted datum named here, as shopCoordinate returns
    // it; a raw BD-09 position would land off the mark.
    return platform::NavigationService::shared().openMapsApplication(platform::RouteNode{destination, name},
                                                                     platform::CoordinateConverter::Datum::Shifted);
}

QString QNCouponMaps::vehicleNames(const QJsonObject& plan, const QString& separator, int* stopTotal)
{
    QString names;
    int stops = 0;
    // "steps" is an array of legs, each itself an array of sub-steps. A ride "A" with 3 stops, a
    // walk and a ride "B" with 4 give "A->B" and 7 for the separator "->".
    for (const QJsonValue& leg : plan.value(QLatin1String("steps")).toArray()) {
        for (const QJsonValue& step : leg.toArray()) {
            const QJsonValue vehicle = step.toObject().value(QLatin1String("vehicle"));
            if (!vehicle.isObject())
                continue;
            // Added before the name is checked, so a ride without a name still counts its stops.
            // Going through QVariant accepts both 5 and "5".
            stops += vehicle.toObject().value(QLatin1String("stop_num")).toVariant().toInt();
            const QJsonValue name = vehicle.toObject().value(QLatin1String("name"));
            if (name.isUndefined() || name.isNull())
                continue;
            if (!names.isEmpty())
                names += separator;
            names += name.toVariant().toString();
        }
    }
    if (stopTotal)
        *stopTotal = stops;
    return names;
}

QList<QJsonObject> QNCouponMaps::firstSteps(const QJsonObject& plan)
{
    QList<QJsonObject> steps;
    // An empty leg adds an empty object, because first() on an empty QJsonArray is undefined; the
    // list therefore keeps one entry for each leg, at the same index.
    for (const QJsonValue& leg : plan.value(QLatin1String("steps")).toArray())
        steps.append(leg.toArray().first().toObject());
    return steps;
}

platform::MapAnnotationView* QNCouponMaps::routeAnnotationView(
    platform::MapView* mapView, const std::shared_ptr<platform::MapAnnotation>& annotation, const MarkerImages& images)
{
    static const char* const identifiers[] = {"start_node", "end_node",   "bus_node",
                                              "rail_node",  "route_node", "waypoint_node"};
    const auto* marker = dynamic_cast<const RouteAnnotation*>(annotation.get());
    // The cast also gives null for a null annotation. The range check protects both tables indexed
    // below, which have six entries each.
    if (!marker || marker->type() < 0 || marker->type() >= int(images.size()))
        return nullptr;
    const int kind = marker->type();
    const QString identifier = QString::fromLatin1(identifiers[kind]);
    platform::MapAnnotationView* view = mapView->dequeueReusableAnnotationViewWithIdentifier(identifier);
    if (view) {
        // The identifier is specific to the kind, so a reused view already has the right image and
        // offset and needs just its new annotation.
        view->setAnnotation(annotation);
    } else {
        view = new platform::MapAnnotationView(annotation, identifier);
        view->setCanShowCallout(true);
        const QString name = QString::fromLatin1(images[kind]);
        QImage image = GWImageService::imageNamed(name);
        if (image.isNull())
            image = GWImageService::imageNamedInBundle(QStringLiteral("images/") + name, QStringLiteral("mapapi"));
        view->setImage(image);
        // Moves the view up by half its height so that its lower edge meets the point: 40 high
        // gives -20. The image has to be set first, since the size hint is read here.
        if (kind <= RouteAnnotation::End)
            view->setCenterOffset(QPointF(0, -view->sizeHint().height() / 2.0));
    }
    // Done for reused views too, because the angle belongs to the annotation and the view still
    // has that of its previous one.
    if (kind >= RouteAnnotation::RouteStep)
        view->setRotation(marker->degree());
    return view;
}

std::optional<QList<QVariant>> QNCouponMaps::transitRows(platform::ViewController* page, const QString& hint,
                                                         const std::optional<QList<QJsonObject>>& plans)
{
    QNHUD::hideHud(page);
    if (!hint.isEmpty())
        QNHUD::showHint(hint);
    // No plans and an empty list differ: the first tells the page to keep its rows, the second
    // returns an empty list that clears them.
    if (!plans)
        return std::nullopt;
    QList<QVariant> rows;
    for (const QJsonObject& plan : *plans)
        rows.append(QVariant::fromValue(plan));
    return rows;
}
