#pragma once

#include <QGeoCoordinate>
#include <QJsonObject>
#include <QList>
#include <QRectF>
#include <QString>
#include <QVariant>
#include <array>
#include <memory>
#include <optional>

class QNCouponShopModel;
class QWidget;

namespace platform {
class ViewController;
class MapAnnotation;
class MapAnnotationView;
class MapView;
class MapViewDelegate;
} // namespace platform

// What the coupon shop map pages share: their system map (GCJ-02), a shop's position on it,
// the map rectangle of a line, the hand-off to the maps application and the texts of a transit
// plan of the web direction service.
class QNCouponMaps {
public:
    // A map view in the system map's datum, the delegate set.
    static platform::MapView* systemMapView(QWidget* parent, platform::MapViewDelegate* delegate);
    // The shop's BD-09 position on the system map; none for an empty, non-numeric or
    // out-of-range position.
    static std::optional<QGeoCoordinate> shopCoordinate(const QNCouponShopModel& shop);
    static QRectF boundingMapRect(const QList<QGeoCoordinate>& coordinates);
    // Driving directions from the user's position to a place of the system map, in the maps
    // application; false when there is none.
    static bool openInMaps(const QString& name, const QGeoCoordinate& destination);
    // The vehicle names of a plan's rides joined by separator (sub-steps without a vehicle or a
    // vehicle name skipped), and the rides' stop total.
    static QString vehicleNames(const QJsonObject& plan, const QString& separator, int* stopTotal = nullptr);
    // The images of the route markers' kinds 0 to 5 (start, end, bus, rail, direction, way point).
    using MarkerImages = std::array<const char*, 6>;
    // The view of a route marker (features/route's RouteAnnotation), reused by kind ("start_node",
    // "end_node", "bus_node", "rail_node", "route_node", "waypoint_node"): start and end stand on
    // their point, the others are centred, directions and way points turned by their degree.
    // Nullptr for other annotations and kinds.
    static platform::MapAnnotationView* routeAnnotationView(platform::MapView* mapView,
                                                            const std::shared_ptr<platform::MapAnnotation>& annotation,
                                                            const MarkerImages& images);
    // What a page makes of a transit answer (hint, plans or none): its HUD hidden, the hint
    // shown, and the plans as rows; none when the page keeps its list.
    static std::optional<QList<QVariant>> transitRows(platform::ViewController* page, const QString& hint,
                                                      const std::optional<QList<QJsonObject>>& plans);
    // The plan's legs' first step dictionaries.
    static QList<QJsonObject> firstSteps(const QJsonObject& plan);
};
