#pragma once

#include "platform/RouteSearch.h"

#include <QJsonObject>

namespace platform {

// Routes over the map service: GET "direction?mode=walking|transit|driving&origin=<lat>,<lng>&
// destination=<lat>,<lng>[&region=<city>]" with the nodes in the device datum. The answer's
// "status" is the code; each of its "routes" holds "distance" (metres), "duration" (seconds) and
// "steps", each with "instruction", "direction" (30-degree units), "distance", "duration",
// "type", "vehicle", "path" (a list of [lat, lng]) and its "entrance" and "exit" points. Walking
// and driving searches with alternates add "alternatives=1".
class HttpRouteSearch : public RouteSearch {
public:
    bool search(RouteKind kind, const RouteNode& from, const RouteNode& to, const QString& city,
                CoordinateConverter::Datum datum, const QObject* context, Completion completion) override;
    bool searchWithAlternates(RouteKind kind, const RouteNode& from, const RouteNode& to,
                              CoordinateConverter::Datum datum, const QObject* context, Completion completion) override;

    static RouteSearchResult resultFromJson(RouteKind kind, const QJsonObject& answer, const RouteNode& from,
                                            const RouteNode& to, CoordinateConverter::Datum datum);
    static QString modeName(RouteKind kind);

private:
    static bool send(RouteKind kind, const RouteNode& from, const RouteNode& to, const QString& city, bool alternates,
                     CoordinateConverter::Datum datum, const QObject* context, Completion completion);
};

} // namespace platform
