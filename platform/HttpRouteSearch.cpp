/*
 * Asks the map service for walking, transit or driving routes and turns the answer into RouteLine
 * and RouteStep values. Both public searches go through send(), which builds the query in the
 * device datum and hands the answer to resultFromJson(), where points return to the asker's datum.
 * Failures of the service and answers without routes reach the same completion as a result with
 * its error set. Unusable end points are refused at once by returning false.
 */
#include "platform/HttpRouteSearch.h"

#include "platform/MapServiceRequest.h"

#include <QJsonArray>

namespace platform {

namespace httproutesearch {

std::shared_ptr<RouteSearch>& sharedSearch()
{
    // The reference to this static is what lets setShared() swap the search that later shared()
    // calls return.
    static std::shared_ptr<RouteSearch> search = std::make_shared<HttpRouteSearch>();
    return search;
}

QString pointText(const QGeoCoordinate& coordinate)
{
    // Latitude comes first, as in the service's pairs, and six fixed decimals keep small values
    // out of exponent form: 0.00001 becomes "0.000010".
    return QStringLiteral("%1,%2").arg(coordinate.latitude(), 0, 'f', 6).arg(coordinate.longitude(), 0, 'f', 6);
}

// A [lat, lng] pair in the device datum, in the asker's datum; invalid when malformed.
QGeoCoordinate pointFromJson(const QJsonValue& value, CoordinateConverter::Datum datum)
{
    const QJsonArray pair = value.toArray();
    // A value that is not a list reads as an empty one, so absent points fail the size test and
    // come back invalid too.
    if (pair.size() != 2 || !pair.at(0).isDouble() || !pair.at(1).isDouble())
        return {};
    return CoordinateConverter::convert(QGeoCoordinate(pair.at(0).toDouble(), pair.at(1).toDouble()),
                                        CoordinateConverter::Datum::Device, datum);
}

} // namespace httproutesearch

std::shared_ptr<RouteSearch> RouteSearch::shared()
{
    return httproutesearch::sharedSearch();
}

void RouteSearch::setShared(std::shared_ptr<RouteSearch> search)
{
    // Passing null restores a fresh map service search instead of leaving the pointer empty.
    httproutesearch::sharedSearch() = search ? std::move(search) : std::make_shared<HttpRouteSearch>();
}

QString HttpRouteSearch::modeName(RouteKind kind)
{
    switch (kind) {
    case RouteKind::Transit: return QStringLiteral("transit");
    case RouteKind::Driving: return QStringLiteral("driving");
    // Walking leaves the switch for the return below, which also serves as the answer for a value
    // outside the enum.
    case RouteKind::Walking: break;
    }
    return QStringLiteral("walking");
}

RouteSearchResult HttpRouteSearch::resultFromJson(RouteKind kind, const QJsonObject& answer, const RouteNode& from,
                                                  const RouteNode& to, CoordinateConverter::Datum datum)
{
    using httproutesearch::pointFromJson;
    RouteSearchResult result;
    result.kind = kind;
    // A missing list reads as empty and gives a result without routes. No error is set here for
    // that; send() does it, so a direct caller has to check the routes.
    const QJsonArray routes = answer.value(QStringLiteral("routes")).toArray();
    for (const QJsonValue& routeValue : routes) {
        const QJsonObject route = routeValue.toObject();
        RouteLine line;
        line.kind = kind;
        line.title = route.value(QStringLiteral("title")).toString();
        line.distance = route.value(QStringLiteral("distance")).toInt();
        // Read as a double and cut to whole seconds, so 90.7 becomes 90.
        line.duration = RouteDuration::fromSeconds(qint64(route.value(QStringLiteral("duration")).toDouble()));
        // The ends are the asker's own nodes, already in the asker's datum, and so are not
        // converted.
        line.starting = from;
        line.terminal = to;
        const QJsonArray steps = route.value(QStringLiteral("steps")).toArray();
        for (const QJsonValue& stepValue : steps) {
            const QJsonObject stepObject = stepValue.toObject();
            RouteStep step;
            step.kind = kind;
            step.instruction = stepObject.value(QStringLiteral("instruction")).toString();
            // Brings any whole number into 0 to 11, the twelve 30-degree units of a circle. The
            // remainder keeps the sign in C++, hence the added 12: -1 gives -1, then 11, and stays
            // 11, while 14 gives 2, then 14, then 2.
            step.direction = ((stepObject.value(QStringLiteral("direction")).toInt() % 12) + 12) % 12;
            step.distance = stepObject.value(QStringLiteral("distance")).toInt();
            step.duration = stepObject.value(QStringLiteral("duration")).toInt();
            // A step without a numeric type counts as walking.
            step.stepType = stepObject.value(QStringLiteral("type")).toInt(RouteStep::Walk);
            step.vehicleTitle = stepObject.value(QStringLiteral("vehicle")).toString();
            for (const QJsonValue& point : stepObject.value(QStringLiteral("path")).toArray()) {
                const QGeoCoordinate coordinate = pointFromJson(point, datum);
                // Malformed points are dropped one by one; the rest of the path keeps its order.
                if (coordinate.isValid())
                    step.points.append(coordinate);
            }
            step.entrance = pointFromJson(stepObject.value(QStringLiteral("entrance")), datum);
            step.exit = pointFromJson(stepObject.value(QStringLiteral("exit")), datum);
            // Steps without their own entrance or exit borrow the ends of the path, so this must
            // follow the loop that fills the points. With an empty path as well, they stay
            // invalid.
            if (!step.entrance.isValid() && !step.points.isEmpty())
                step.entrance = step.points.first();
            if (!step.exit.isValid() && !step.points.isEmpty())
                step.exit = step.points.last();
            line.steps.append(step);
        }
        for (const QJsonValue& wayPoint : route.value(QStringLiteral("way_points")).toArray()) {
            const QJsonObject node = wayPoint.toObject();
            // Unlike path points, a way point is kept even when its location is malformed, so its
            // title is not lost; check the location before using it.
            line.wayPoints.append(RouteNode{pointFromJson(node.value(QStringLiteral("location")), datum),
                                            node.value(QStringLiteral("title")).toString()});
        }
        result.routes.append(line);
    }
    return result;
}

bool HttpRouteSearch::search(RouteKind kind, const RouteNode& from, const RouteNode& to, const QString& city,
                             CoordinateConverter::Datum datum, const QObject* context, Completion completion)
{
    return send(kind, from, to, city, false, datum, context, std::move(completion));
}

bool HttpRouteSearch::searchWithAlternates(RouteKind kind, const RouteNode& from, const RouteNode& to,
                                           CoordinateConverter::Datum datum, const QObject* context,
                                           Completion completion)
{
    // Transit searches do not ask for alternates, whichever method is called. The city is empty
    // here, so a transit query carries an empty region.
    return send(kind, from, to, {}, kind != RouteKind::Transit, datum, context, std::move(completion));
}

bool HttpRouteSearch::send(RouteKind kind, const RouteNode& from, const RouteNode& to, const QString& city,
                           bool alternates, CoordinateConverter::Datum datum, const QObject* context,
                           Completion completion)
{
    // False means that no request was made and the completion will not run.
    if (!from.location.isValid() || !to.location.isValid())
        return false;
    using httproutesearch::pointText;
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("mode"), modeName(kind));
    query.addQueryItem(
        QStringLiteral("origin"),
        pointText(CoordinateConverter::convert(from.location, datum, CoordinateConverter::Datum::Device)));
    query.addQueryItem(QStringLiteral("destination"),
                       pointText(CoordinateConverter::convert(to.location, datum, CoordinateConverter::Datum::Device)));
    // The city matters to transit alone; for walking and driving it is ignored.
    if (kind == RouteKind::Transit)
        query.addQueryItem(QStringLiteral("region"), city);
    if (alternates)
        query.addQueryItem(QStringLiteral("alternatives"), QStringLiteral("1"));
    // The nodes, kind and datum are captured by value because the answer may come after the
    // caller's references have gone.
    MapServiceRequest::send(QStringLiteral("direction"), query, context,
                            [kind, from, to, datum, completion = std::move(completion)](MapSearchErrorCode code,
                                                                                        const QJsonObject& answer) {
                                if (!completion)
                                    return;
                                if (code != MapSearchErrorCode::NoError) {
                                    // The kind is filled in even on failure, so a completion
                                    // serving several searches can tell which one failed.
                                    RouteSearchResult failed;
                                    failed.kind = kind;
                                    failed.error = code;
                                    completion(failed);
                                    return;
                                }
                                RouteSearchResult result = resultFromJson(kind, answer, from, to, datum);
                                // A successful answer with no routes becomes ResultNotFound, so
                                // the completion can judge by the error alone.
                                if (result.routes.isEmpty())
                                    result.error = MapSearchErrorCode::ResultNotFound;
                                completion(result);
                            });
    return true;
}

} // namespace platform
