#pragma once

#include "platform/Error.h"
#include "platform/MapItem.h"
#include "platform/MapPolyline.h"
#include "platform/RouteLine.h"

#include <QList>
#include <QObject>
#include <functional>

namespace platform {

// The system map's directions service, a thin form over the map kit's route search in the
// system map's datum (GCJ-02): walking or automobile routes between two map items, with
// alternates when asked. Each calculation answers exactly once on the main loop, with the
// response or an error whose description is for the user; nothing once the context is gone.
// A route is a RouteLine: its name (title), distance in metres, expected travel time, steps
// with their instructions, distances, transport and lines.
class Directions {
public:
    static inline const QString ErrorDomain = QStringLiteral("DirectionsErrorDomain");

    enum class TransportType { Automobile = 1, Walking = 2 };

    struct Request {
        MapItem source;
        MapItem destination;
        TransportType transportType = TransportType::Automobile;
        bool requestsAlternateRoutes = false;
    };
    struct Response {
        MapItem source;
        MapItem destination;
        QList<RouteLine> routes;
    };
    using Completion = std::function<void(const Response& response, const Error& error)>;

    static void calculate(const Request& request, const QObject* context, Completion completion);

    static double expectedTravelTime(const RouteLine& route) { return double(route.duration.totalSeconds()); }
    static MapPolyline polyline(const RouteLine& route) { return MapPolyline(route.points()); }
    static MapPolyline polyline(const RouteStep& step) { return MapPolyline(step.points); }
    static TransportType transportType(const RouteStep& step)
    {
        return step.kind == RouteKind::Walking ? TransportType::Walking : TransportType::Automobile;
    }
};

} // namespace platform
