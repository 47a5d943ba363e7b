/*
 * Answers map requests under one path prefix with PNG tiles, street addresses and routes, computed
 * from the single shared StreetMap. install() registers one GET handler that tries the tile
 * pattern first and then compares exact paths, passing the query to reverseGeocode(), direction()
 * or transitV1(). The first two parse "lat,lng" text and snap it to a street before working.
 * direction() builds its JSON from street legs or bus lines. transitV1() converts its ends to the
 * device datum, calls direction() and rewrites the resulting steps in BD-09, so the two depend on
 * the same step fields and instruction wording. Nothing is stored between requests; refusals are
 * JSON objects with a non-zero "status".
 */
#include "tools/standin/MapApiStandIn.h"

#include "platform/CoordinateConverter.h"

#include <QBuffer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>
#include <QtMath>
#include <algorithm>
#include <cmath>

namespace standin {

namespace mapapistandin {

// Durations are distance divided by one of these speeds. A ride also gets the fixed wait, so 1600
// metres by bus take 180 + 1600 / 8 = 380 seconds.
constexpr double WalkingSpeed = 1.2; // metres per second
constexpr double DrivingSpeed = 10.0;
constexpr double BusSpeed = 8.0;
constexpr int BusWaitSeconds = 180;
// Compared with the straight line between the two requested points, before they are snapped to
// streets.
constexpr double TooNearMetres = 50;

// Pixels of the world at zoom z (256 × 2^z), as the tiles number them.
QPointF worldPixel(const StreetMap::Point& p, int z)
{
    // The world doubles in width with each zoom level: 256 pixels at zoom 0, 1024 at zoom 2.
    const double size = 256.0 * std::exp2(z);
    // Web Mercator's square world ends at this latitude. Without the clamp, the tangent and 1 /
    // cos below would run towards infinity near the poles.
    const double latitude = std::clamp(p.lat, -85.05112877980659, 85.05112877980659);
    const double radians = qDegreesToRadians(latitude);
    // x grows eastwards and y southwards, so longitude 0 and latitude 0 fall on (128, 128) at zoom
    // 0.
    return QPointF((p.lng + 180.0) / 360.0 * size,
                   (1.0 - std::log(std::tan(radians) + 1.0 / std::cos(radians)) / M_PI) / 2.0 * size);
}

// Reads "lat,lng" with latitude first, allowing spaces around either number. Anything else, such
// as a missing number, a plus sign, an exponent or trailing text, gives no point, and so does a
// value outside ±90 or ±180. An empty string fails too, which deviceEnd() relies on to report a
// bad end.
std::optional<StreetMap::Point> parsePoint(const QString& text)
{
    static const QRegularExpression pattern(
        QStringLiteral("^\\s*(-?\\d+(?:\\.\\d+)?)\\s*,\\s*(-?\\d+(?:\\.\\d+)?)\\s*$"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const double lat = match.captured(1).toDouble();
    const double lng = match.captured(2).toDouble();
    if (lat < -90 || lat > 90 || lng < -180 || lng > 180)
        return std::nullopt;
    return StreetMap::Point{lat, lng};
}

// Writes [lat, lng], the order bdPoint() and bdLocation() read back. Six decimals keep the
// position to about a tenth of a metre.
QJsonArray pointJson(const StreetMap::Point& p)
{
    return QJsonArray{std::round(p.lat * 1e6) / 1e6, std::round(p.lng * 1e6) / 1e6};
}

// Carries no "routes" or "result", so a caller has to look at "status" before reading either.
QJsonObject refusal(int status, const QString& message)
{
    return QJsonObject{{QStringLiteral("status"), status}, {QStringLiteral("message"), message}};
}

// Rounds to the nearest of eight 45-degree sectors centred on the names. The remainder wraps the
// last half sector back to north: 350 / 45 rounds to 8, and 8 % 8 is 0. The bearing must not be
// negative, as % would keep the sign and the index would leave the table.
QString compassName(double bearing)
{
    static const char* const names[] = {"北", "东北", "东", "东南", "南", "西南", "西", "西北"};
    return QString::fromUtf8(names[int(std::lround(bearing / 45.0)) % 8]);
}

// Names the turn from the clockwise change of bearing. Adding 360 before the remainder keeps the
// change positive for bearings from 0 to 360: from 350 to 80 gives 90, a right turn, and from 90
// to 0 gives 270, a left turn. Exactly 30 and 150 count as right, 210 and 330 as left.
QString turnName(double from, double to)
{
    const double delta = std::fmod(to - from + 360.0, 360.0);
    if (delta < 30 || delta > 330)
        return QStringLiteral("直行");
    if (delta <= 150)
        return QStringLiteral("右转");
    if (delta < 210)
        return QStringLiteral("掉头");
    return QStringLiteral("左转");
}

int roundMetres(double metres)
{
    return int(std::lround(metres));
}

QJsonArray pathJson(const QList<StreetMap::Point>& points)
{
    QJsonArray path;
    for (const StreetMap::Point& p : points)
        path.append(pointJson(p));
    return path;
}

// Builds the step object shared by all modes. "type" is 2 for walking and driving and 0 for a bus
// ride, and planOf() tells the two apart by it. "vehicle" is left out when empty, and "entrance"
// and "exit" when there are no points.
QJsonObject stepJson(const QString& instruction, const QList<StreetMap::Point>& points, double metres, double seconds,
                     int type, const QString& vehicle)
{
    // Only the first segment sets the direction; with fewer than two points there is none, and 0
    // stands in.
    const double bearing = points.size() >= 2 ? StreetMap::bearing(points.first(), points.at(1)) : 0;
    QJsonObject step{
        {QStringLiteral("instruction"), instruction},
        {QStringLiteral("direction"), int(std::lround(bearing / 30.0)) % 12},
        {QStringLiteral("distance"), roundMetres(metres)},
        {QStringLiteral("duration"), int(std::lround(seconds))},
        {QStringLiteral("type"), type},
        {QStringLiteral("path"), pathJson(points)},
    };
    if (!points.isEmpty()) {
        step.insert(QStringLiteral("entrance"), pointJson(points.first()));
        step.insert(QStringLiteral("exit"), pointJson(points.last()));
    }
    if (!vehicle.isEmpty())
        step.insert(QStringLiteral("vehicle"), vehicle);
    return step;
}

// One step per street for walking and driving.
QJsonObject legsRoute(const QList<StreetMap::Leg>& legs, bool driving)
{
    const StreetMap& map = StreetMap::shared();
    const double speed = driving ? DrivingSpeed : WalkingSpeed;
    const QString verb = driving ? QStringLiteral("行驶") : QStringLiteral("步行");
    QJsonArray steps;
    QJsonArray wayPoints;
    double total = 0;
    for (int i = 0; i < legs.size(); ++i) {
        const StreetMap::Leg& leg = legs[i];
        // Every leg needs at least two points here; the first segment gives the heading on
        // entering the street.
        const double bearing = StreetMap::bearing(leg.points.first(), leg.points.at(1));
        const QString street = map.streetName(leg.street);
        // Driving passes through every street it turns into.
        if (driving && i > 0) {
            wayPoints.append(QJsonObject{{QStringLiteral("location"), pointJson(leg.points.first())},
                                         {QStringLiteral("title"), street}});
        }
        QString instruction;
        if (i == 0) {
            // The three strings fill %1 to %3 in one pass, which leaves %4 as the lowest marker
            // for the number that follows.
            instruction = QStringLiteral("从起点向%1出发，沿%2%3%4米")
                              .arg(compassName(bearing), street, verb)
                              .arg(roundMetres(leg.metres));
        } else {
            const StreetMap::Leg& before = legs[i - 1];
            // The heading at the end of the previous leg, from its last two points, so that the
            // turn is measured at the corner itself even if that leg bends.
            const double last = StreetMap::bearing(before.points.at(before.points.size() - 2), before.points.last());
            instruction = QStringLiteral("%1进入%2，沿%2%3%4米")
                              .arg(turnName(last, bearing), street, verb)
                              .arg(roundMetres(leg.metres));
        }
        if (i == legs.size() - 1)
            instruction += QStringLiteral("，到达终点");
        steps.append(stepJson(instruction, leg.points, leg.metres, leg.metres / speed, 2, {}));
        // Sums the unrounded lengths. The route's total can therefore differ by a few metres from
        // the sum of the rounded step distances.
        total += leg.metres;
    }
    QJsonObject route{
        {QStringLiteral("title"), driving ? QStringLiteral("推荐路线") : QStringLiteral("步行路线")},
        {QStringLiteral("distance"), roundMetres(total)},
        {QStringLiteral("duration"), int(std::lround(total / speed))},
        {QStringLiteral("steps"), steps},
    };
    // A driving route carries this key even when it has a single leg; the array is then empty.
    if (driving)
        route.insert(QStringLiteral("way_points"), wayPoints);
    return route;
}

// Chains the legs into one line. A point within half a metre of the last one kept is skipped, so
// the corner where one leg ends and the next begins appears once.
QList<StreetMap::Point> joinedPoints(const QList<StreetMap::Leg>& legs)
{
    QList<StreetMap::Point> points;
    for (const StreetMap::Leg& leg : legs) {
        for (const StreetMap::Point& p : leg.points) {
            if (points.isEmpty() || StreetMap::metres(points.last(), p) > 0.5)
                points.append(p);
        }
    }
    return points;
}

// No legs give 0, which transitPlan() reads as nothing to walk.
double legsMetres(const QList<StreetMap::Leg>& legs)
{
    double metres = 0;
    for (const StreetMap::Leg& leg : legs)
        metres += leg.metres;
    return metres;
}

// Walk to a stop of one line, ride, walk on; or nothing when the line does not help.
std::optional<std::pair<double, QJsonObject>> transitPlan(const StreetMap::BusLine& line, const StreetMap::Snap& from,
                                                          const StreetMap::Snap& to)
{
    const StreetMap& map = StreetMap::shared();
    const auto nearestStop = [&](const StreetMap::Point& p) {
        // Starts from stop 0, so the line must have at least one stop. The strict comparison keeps
        // the earlier stop when two are equally near.
        int best = 0;
        for (int i = 1; i < line.stops.size(); ++i) {
            if (StreetMap::metres(p, map.node(line.stops[i])) < StreetMap::metres(p, map.node(line.stops[best])))
                best = i;
        }
        return best;
    };
    const int board = nearestStop(from.point);
    const int alight = nearestStop(to.point);
    // With the same stop nearest to both ends there is nothing to ride, and the line is dropped.
    if (board == alight)
        return std::nullopt;
    const QList<StreetMap::Leg> walkIn = map.routeToNode(from, line.stops[board]);
    const QList<StreetMap::Leg> walkOut = map.routeFromNode(line.stops[alight], to);
    QList<StreetMap::Point> ride;
    // Lines run both ways. Ending one step past the alighting stop includes that stop: boarding at
    // 5 and alighting at 2 visits 5, 4, 3, 2 and ends at 1.
    const int step = alight > board ? 1 : -1;
    for (int i = board; i != alight + step; i += step)
        ride.append(map.node(line.stops[i]));
    // The ride's length is the sum of straight lines between neighbouring stops.
    double rideMetres = 0;
    for (int i = 1; i < ride.size(); ++i)
        rideMetres += StreetMap::metres(ride[i - 1], ride[i]);
    const double walkInMetres = legsMetres(walkIn);
    const double walkOutMetres = legsMetres(walkOut);
    QJsonArray steps;
    const QString boardStop = map.stopName(line.stops[board]);
    const QString alightStop = map.stopName(line.stops[alight]);
    // A walk of half a metre or less gets no step, so a plan may begin directly with the ride.
    if (walkInMetres > 0.5) {
        steps.append(stepJson(QStringLiteral("步行%1米到达%2").arg(roundMetres(walkInMetres)).arg(boardStop),
                              joinedPoints(walkIn), walkInMetres, walkInMetres / WalkingSpeed, 2, {}));
    }
    // The wording is also data: planOf() extracts the stop count and the arrival stop from this
    // text by pattern, so a change here has to be made there as well. The count leaves out the
    // boarding stop: from stop 5 to stop 2 is 3. The wait is part of this step's duration.
    steps.append(stepJson(
        QStringLiteral("乘坐<font color=\"#3385ff\">%1</font>，经过<font color=\"#3385ff\">%2</font>站，到达%3")
            .arg(line.name)
            .arg(std::abs(alight - board))
            .arg(alightStop),
        ride, rideMetres, BusWaitSeconds + rideMetres / BusSpeed, 0, line.name));
    if (walkOutMetres > 0.5) {
        steps.append(stepJson(QStringLiteral("步行%1米到达终点").arg(roundMetres(walkOutMetres)), joinedPoints(walkOut),
                              walkOutMetres, walkOutMetres / WalkingSpeed, 2, {}));
    }
    // Left unrounded as the first of the pair, because direction() sorts the plans by it.
    const double seconds = (walkInMetres + walkOutMetres) / WalkingSpeed + BusWaitSeconds + rideMetres / BusSpeed;
    return std::make_pair(seconds,
                          QJsonObject{
                              {QStringLiteral("title"), line.name},
                              {QStringLiteral("distance"), roundMetres(walkInMetres + rideMetres + walkOutMetres)},
                              {QStringLiteral("duration"), int(std::lround(seconds))},
                              {QStringLiteral("steps"), steps},
                          });
}

// Draws streets onto one tile. The origin is the world pixel of the tile's top left corner;
// subtracting it turns world pixels into tile pixels, and lines that leave the tile continue on
// its neighbour at the same place.
void drawStreets(QPainter& painter, int z, const QPointF& origin, bool traffic)
{
    const StreetMap& map = StreetMap::shared();
    const double scale = z >= 16 ? 1.0 : z == 15 ? 0.8 : z == 14 ? 0.6 : z >= 12 ? 0.35 : 0.2;
    const auto widthOf = [&](int street) { return (map.isMainStreet(street) ? 11.0 : 7.0) * scale; };
    const auto line = [&](const StreetMap::Edge& edge) {
        return QLineF(worldPixel(map.node(edge.a), z) - origin, worldPixel(map.node(edge.b), z) - origin);
    };
    if (traffic) {
        // Below zoom 12 the traffic tile stays fully transparent.
        if (z < 12)
            return;
        for (int e = 0; e < map.edges().size(); ++e) {
            const StreetMap::Edge& edge = map.edges()[e];
            // Scrambles the edge number into a level from 0 to 9, so that a street has the same
            // colour in every tile and on every request. The product has to wrap at 32 bits, hence
            // the unsigned type. Edge 1 gives 40503 and level 3, green; edge 5 gives 5909 and
            // level 9, red.
            const int level = int((quint32(e) * 2654435761u) >> 16) % 10;
            const QColor color = level < 6 ? QColor(0x35, 0xb3, 0x4a)
                : level < 8                ? QColor(0xf5, 0xa6, 0x23)
                                           : QColor(0xe5, 0x3b, 0x3b);
            painter.setPen(QPen(color, std::max(1.0, widthOf(edge.street) * 0.45), Qt::SolidLine, Qt::RoundCap));
            painter.drawLine(line(edge));
        }
        return;
    }
    // All outlines are drawn before any fill. In a single pass, the outline of a later street
    // would cut across the fill of an earlier one at each crossing.
    for (const StreetMap::Edge& edge : map.edges()) {
        // Two pixels wider than the fill, which leaves a border of one pixel on each side.
        painter.setPen(QPen(QColor(0xc9, 0xc0, 0xb2), widthOf(edge.street) + 2, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(line(edge));
    }
    for (const StreetMap::Edge& edge : map.edges()) {
        const QColor fill = map.isMainStreet(edge.street) ? QColor(0xff, 0xe8, 0xa8) : Qt::white;
        painter.setPen(QPen(fill, widthOf(edge.street), Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(line(edge));
    }
}

// The other way round the block: through the corner the main way does not turn at.
QList<StreetMap::Leg> alternateLegs(const StreetMap::Snap& from, const StreetMap::Snap& to,
                                    const QList<StreetMap::Leg>& main)
{
    const StreetMap& map = StreetMap::shared();
    const auto nearestNode = [&map](const StreetMap::Point& p) {
        int best = 0;
        for (int n = 1; n < map.nodeCount(); ++n) {
            if (StreetMap::metres(map.node(n), p) < StreetMap::metres(map.node(best), p))
                best = n;
        }
        return best;
    };
    // Reduces a route to its order of streets, joining neighbouring legs on the same street. Two
    // routes are the same way when these lists match, even if they are split into legs
    // differently.
    const auto streets = [](const QList<StreetMap::Leg>& legs) {
        QList<int> ids;
        for (const StreetMap::Leg& leg : legs) {
            if (ids.isEmpty() || ids.last() != leg.street)
                ids.append(leg.street);
        }
        return ids;
    };
    // The ends are taken as opposite corners of a rectangle; these are its other two corners. Each
    // is tried as a point the route must pass, and the first that yields a different order of
    // streets wins. If neither does, the result is empty and no alternative is offered.
    for (const StreetMap::Point corner :
         {StreetMap::Point{from.point.lat, to.point.lng}, StreetMap::Point{to.point.lat, from.point.lng}}) {
        const int node = nearestNode(corner);
        QList<StreetMap::Leg> legs = map.routeToNode(from, node) + map.routeFromNode(node, to);
        if (!legs.isEmpty() && streets(legs) != streets(main))
            return legs;
    }
    return {};
}

// Takes a [lat, lng] pair in the device datum and writes it in BD-09 as text with six decimals, in
// the order asked for. Route paths use longitude first.
QString bdPoint(const QJsonArray& devicePair, bool lngFirst)
{
    const QGeoCoordinate bd = platform::CoordinateConverter::deviceToMapKit(
        QGeoCoordinate(devicePair.at(0).toDouble(), devicePair.at(1).toDouble()));
    return lngFirst ? QString::asprintf("%.6f,%.6f", bd.longitude(), bd.latitude())
                    : QString::asprintf("%.6f,%.6f", bd.latitude(), bd.longitude());
}

// The same conversion as bdPoint(), but as numbers under named keys. An absent pair reads as 0, 0.
QJsonObject bdLocation(const QJsonArray& devicePair)
{
    const QGeoCoordinate bd = platform::CoordinateConverter::deviceToMapKit(
        QGeoCoordinate(devicePair.at(0).toDouble(), devicePair.at(1).toDouble()));
    return QJsonObject{{QStringLiteral("lat"), bd.latitude()}, {QStringLiteral("lng"), bd.longitude()}};
}

// A route of "direction" as a plan of the web direction service: one leg per step.
QJsonObject planOf(const QJsonObject& route)
{
    // Both patterns read back the instructions written by transitPlan(). The first finds the stop
    // count between the font tags, the second takes everything after the arrival word up to the
    // end of the text.
    static const QRegularExpression stops(QStringLiteral("经过<font[^>]*>(\\d+)</font>站"));
    static const QRegularExpression arrival(QStringLiteral("到达(.+)$"));
    QJsonArray legs;
    QString lastStop;
    for (const QJsonValue& value : route.value(QLatin1String("steps")).toArray()) {
        const QJsonObject step = value.toObject();
        const QString instruction = step.value(QLatin1String("instruction")).toString();
        QStringList path;
        for (const QJsonValue& point : step.value(QLatin1String("path")).toArray())
            path << bdPoint(point.toArray(), true);
        const bool walking = step.value(QLatin1String("type")).toInt() == 2;
        QJsonObject v1{
            {QStringLiteral("distance"), step.value(QLatin1String("distance"))},
            {QStringLiteral("duration"), step.value(QLatin1String("duration"))},
            {QStringLiteral("type"), walking ? 5 : 3},
            {QStringLiteral("stepInstruction"), instruction},
            {QStringLiteral("path"), path.join(QLatin1Char(';'))},
            {QStringLiteral("stepOriginLocation"), bdLocation(step.value(QLatin1String("entrance")).toArray())},
            {QStringLiteral("stepDestinationLocation"), bdLocation(step.value(QLatin1String("exit")).toArray())},
            {QStringLiteral("vehicle"), QJsonValue::Null}};
        // For "步行300米到达X" this is X, the stop where the next step boards. An instruction without
        // the arrival word gives an empty string.
        const QString arrivedAt = arrival.match(instruction).captured(1);
        // The step itself has no boarding stop, so it comes from the walk before it. "start_name"
        // is empty when the plan starts with the ride.
        if (!walking) {
            v1.insert(QStringLiteral("vehicle"),
                      QJsonObject{{QStringLiteral("name"), step.value(QLatin1String("vehicle")).toString()},
                                  {QStringLiteral("stop_num"), stops.match(instruction).captured(1).toInt()},
                                  {QStringLiteral("start_name"), lastStop},
                                  {QStringLiteral("end_name"), arrivedAt}});
        }
        // Must come after the vehicle has used the previous value; set earlier, it would make the
        // ride start at its own destination.
        lastStop = arrivedAt;
        // Each leg is an array of interchangeable steps, here with one entry. transitV1() appends
        // a second ride to such an array.
        legs.append(QJsonArray{v1});
    }
    return QJsonObject{{QStringLiteral("duration"), route.value(QLatin1String("duration"))},
                       {QStringLiteral("distance"), route.value(QLatin1String("distance"))},
                       {QStringLiteral("steps"), legs}};
}

// The position of an end, "[name|]lat,lng" in BD-09, in the device datum's text.
QString deviceEnd(const QString& end)
{
    // Takes the text after the last "|", or the whole text when there is none, so the name is
    // optional.
    const std::optional<StreetMap::Point> point = parsePoint(end.section(QLatin1Char('|'), -1));
    if (!point)
        return {};
    const QGeoCoordinate device = platform::CoordinateConverter::mapKitToDevice(QGeoCoordinate(point->lat, point->lng));
    return QString::asprintf("%.6f,%.6f", device.latitude(), device.longitude());
}

} // namespace mapapistandin

// Checks the key first, then the mode, and leaves the checks of the ends to direction(). The bus
// plans become the alternatives of one route's "scheme", and the walk becomes a route of its own.
QJsonObject MapApiStandIn::transitV1(const QUrlQuery& query)
{
    using namespace mapapistandin;
    static const QRegularExpression key(QStringLiteral("^[0-9A-Za-z]{16,64}$"));
    if (!key.match(query.queryItemValue(QStringLiteral("ak"), QUrl::FullyDecoded)).hasMatch())
        return refusal(200, QStringLiteral("APP不存在，AK有误请检查再重试"));
    if (query.queryItemValue(QStringLiteral("mode")) != QLatin1String("transit"))
        return refusal(2, QStringLiteral("参数错误"));
    const QString origin = deviceEnd(query.queryItemValue(QStringLiteral("origin"), QUrl::FullyDecoded));
    const QString destination = deviceEnd(query.queryItemValue(QStringLiteral("destination"), QUrl::FullyDecoded));
    // The fixed city passes the region check in direction(), so status 3 cannot arise here; status
    // 4 still can.
    const QJsonObject transit = direction(QStringLiteral("transit"), origin, destination, QStringLiteral("栖川市"));
    // A refusal goes back as it is, with its own status and message.
    if (transit.value(QLatin1String("status")).toInt() != 0)
        return transit;
    QJsonArray busPlans;
    for (const QJsonValue& route : transit.value(QLatin1String("routes")).toArray()) {
        // This title marks the walk that direction() returns when no line helps. It is dropped
        // here because the walk is added separately below.
        if (route.toObject().value(QLatin1String("title")).toString() != QStringLiteral("步行"))
            busPlans.append(planOf(route.toObject()));
    }
    // The first plan's ride may also be taken as the second plan's.
    if (busPlans.size() >= 2) {
        QJsonObject first = busPlans[0].toObject();
        QJsonArray legs = first.value(QLatin1String("steps")).toArray();
        // Takes the first ride of the second plan and adds it to the first ride leg of the first
        // plan. Both loops stop there, so at most one alternative is added.
        for (const QJsonValue& leg : busPlans[1].toObject().value(QLatin1String("steps")).toArray()) {
            const QJsonObject ride = leg.toArray().first().toObject();
            if (ride.value(QLatin1String("type")).toInt() != 3)
                continue;
            for (int i = 0; i < legs.size(); ++i) {
                QJsonArray alternatives = legs[i].toArray();
                if (alternatives.first().toObject().value(QLatin1String("type")).toInt() == 3) {
                    alternatives.append(ride);
                    legs[i] = alternatives;
                    break;
                }
            }
            break;
        }
        // The JSON values taken out above are copies, so the changed legs go back into the plan
        // and the plan back into the list.
        first.insert(QStringLiteral("steps"), legs);
        busPlans[0] = first;
    }
    QJsonArray routes;
    // Without bus plans there is no bus route, and the walk is then the first entry.
    if (!busPlans.isEmpty())
        routes.append(QJsonObject{{QStringLiteral("scheme"), busPlans}});
    const QJsonObject walking = direction(QStringLiteral("walking"), origin, destination, {});
    // A refused walk is left out and does not spoil the bus plans already found.
    if (walking.value(QLatin1String("status")).toInt() == 0) {
        QJsonObject walk = planOf(walking.value(QLatin1String("routes")).toArray().first().toObject());
        routes.append(QJsonObject{{QStringLiteral("scheme"), QJsonArray{walk}}});
    }
    return QJsonObject{{QStringLiteral("status"), 0},
                       {QStringLiteral("message"), QStringLiteral("ok")},
                       {QStringLiteral("result"), QJsonObject{{QStringLiteral("routes"), routes}}}};
}

// Paints from the bottom up: background, sea, parks, then streets. A traffic tile skips the first
// layers and keeps a transparent background, so it can lie over a street tile.
QImage MapApiStandIn::renderTile(int z, int x, int y, bool traffic)
{
    using namespace mapapistandin;
    QImage image(256, 256, QImage::Format_ARGB32_Premultiplied);
    image.fill(traffic ? Qt::transparent : QColor(0xf2, 0xef, 0xe9));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF origin(x * 256.0, y * 256.0);
    const StreetMap& map = StreetMap::shared();
    if (!traffic) {
        // The sea south of the city, and a few parks.
        const double coast = StreetMap::FirstLatitude - 0.006;
        // The coast in tile pixels. At 256 or more it lies below this tile and there is no sea; a
        // negative value means it lies above, and clamping to 0 fills the whole tile.
        const double seaTop = worldPixel(StreetMap::Point{coast, 0}, z).y() - origin.y();
        if (seaTop < 256)
            painter.fillRect(QRectF(0, std::max(0.0, seaTop), 256, 256), QColor(0xaa, 0xd3, 0xdf));
        static const int parks[][2] = {{2, 2}, {9, 5}, {5, 10}, {11, 1}, {3, 7}};
        for (const auto& park : parks) {
            const QPointF a = worldPixel(map.node(map.nodeAt(park[0], park[1])), z) - origin;
            const QPointF b = worldPixel(map.node(map.nodeAt(park[0] + 1, park[1] + 1)), z) - origin;
            // Pixel y falls as latitude grows, so the second corner can lie above the first.
            // Normalizing makes width and height positive, which the inset below needs.
            const QRectF block = QRectF(a, b).normalized();
            painter.fillRect(
                block.adjusted(block.width() * 0.1, block.height() * 0.1, -block.width() * 0.1, -block.height() * 0.1),
                QColor(0xc8, 0xe6, 0xb9));
        }
    }
    drawStreets(painter, z, origin, traffic);
    return image;
}

// Gives status 2 for text that is not a point and 5 when no street can be snapped to. The address
// and the returned location both describe the snapped point on the street, not the point asked
// for.
QJsonObject MapApiStandIn::reverseGeocode(const QString& location)
{
    using namespace mapapistandin;
    const std::optional<StreetMap::Point> point = parsePoint(location);
    if (!point)
        return refusal(2, QStringLiteral("参数错误"));
    const StreetMap& map = StreetMap::shared();
    const std::optional<StreetMap::Snap> snap = map.snap(*point);
    if (!snap)
        return refusal(5, QStringLiteral("没有找到检索结果"));
    const StreetMap::Edge& edge = map.edges()[snap->edge];
    // House numbers grow along the street: odd every 20 metres from its start.
    const int step = edge.street < StreetMap::EastWestStreets ? edge.a % StreetMap::NorthSouthStreets
                                                              : edge.a / StreetMap::NorthSouthStreets;
    // Counts the earlier blocks as long as this one. With 2 blocks of 300 metres and 45 metres
    // into the edge, the distance is 645; 645 / 20 is cut to 32, and the number is 32 * 2 + 1 =
    // 65.
    const double along = step * StreetMap::metres(map.node(edge.a), map.node(edge.b)) + snap->fromA;
    const QString number = QStringLiteral("%1号").arg(int(along / 20) * 2 + 1);
    const QString province = map.provinceAt(snap->point);
    const QString city = map.cityAt(snap->point);
    const QString district = map.districtAt(snap->point);
    const QString street = map.streetName(edge.street);
    const QJsonObject result{
        {QStringLiteral("formatted_address"), province + city + district + street + number},
        {QStringLiteral("addressComponent"),
         QJsonObject{{QStringLiteral("province"), province},
                     {QStringLiteral("city"), city},
                     {QStringLiteral("district"), district},
                     {QStringLiteral("street"), street},
                     {QStringLiteral("street_number"), number}}},
        {QStringLiteral("location"),
         QJsonObject{{QStringLiteral("lat"), snap->point.lat}, {QStringLiteral("lng"), snap->point.lng}}},
        {QStringLiteral("postal_code"),
         city == QStringLiteral("栖川市") ? QStringLiteral("990100") : QStringLiteral("990200")},
    };
    return QJsonObject{{QStringLiteral("status"), 0},
                       {QStringLiteral("message"), QStringLiteral("ok")},
                       {QStringLiteral("result"), result}};
}

// The checks run in a fixed order, and the first failure decides the status: malformed input, ends
// too near, off the map, and for transit the city. Success gives status 0 with at least one route.
QJsonObject MapApiStandIn::direction(const QString& mode, const QString& originText, const QString& destinationText,
                                     const QString& region, bool alternatives)
{
    using namespace mapapistandin;
    const std::optional<StreetMap::Point> origin = parsePoint(originText);
    const std::optional<StreetMap::Point> destination = parsePoint(destinationText);
    if (!origin || !destination
        || (mode != QLatin1String("walking") && mode != QLatin1String("driving") && mode != QLatin1String("transit")))
        return refusal(2, QStringLiteral("检索地址有岐义"));
    if (StreetMap::metres(*origin, *destination) < TooNearMetres)
        return refusal(6, QStringLiteral("起终点太近"));
    const StreetMap& map = StreetMap::shared();
    const std::optional<StreetMap::Snap> from = map.snap(*origin);
    const std::optional<StreetMap::Snap> to = map.snap(*destination);
    if (!from || !to)
        return refusal(5, QStringLiteral("没有找到检索结果"));
    QJsonArray routes;
    if (mode == QLatin1String("transit")) {
        QString city = region;
        // The suffix is added only where it is missing, so a city may be named with or without it.
        // An empty region stays empty and is refused with status 3.
        if (!city.isEmpty() && !city.endsWith(QStringLiteral("市")))
            city += QStringLiteral("市");
        if (city != QStringLiteral("栖川市") && city != QStringLiteral("临溪市"))
            return refusal(3, QStringLiteral("该城市不支持公交搜索"));
        if (map.cityAt(from->point) != map.cityAt(to->point))
            return refusal(4, QStringLiteral("不支持跨城市公交"));
        QList<std::pair<double, QJsonObject>> plans;
        for (const StreetMap::BusLine& line : map.busLines()) {
            if (auto plan = transitPlan(line, *from, *to))
                plans.append(*plan);
        }
        // Fastest first, by the unrounded seconds. Only the first member is compared, as the JSON
        // object beside it has no order. At most two plans are kept.
        std::sort(plans.begin(), plans.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        for (int i = 0; i < std::min<qsizetype>(2, plans.size()); ++i)
            routes.append(plans[i].second);
        if (routes.isEmpty()) {
            // No line helps: walk all the way.
            const QList<StreetMap::Leg> legs = map.route(*from, *to);
            const double metres = legsMetres(legs);
            routes.append(QJsonObject{
                {QStringLiteral("title"), QStringLiteral("步行")},
                {QStringLiteral("distance"), roundMetres(metres)},
                {QStringLiteral("duration"), int(std::lround(metres / WalkingSpeed))},
                {QStringLiteral("steps"),
                 QJsonArray{stepJson(QStringLiteral("步行%1米到达终点").arg(roundMetres(metres)), joinedPoints(legs),
                                     metres, metres / WalkingSpeed, 2, {})}},
            });
        }
    } else {
        const QList<StreetMap::Leg> legs = map.route(*from, *to);
        // Ends that pass the distance check can still produce no legs; this has the same answer as
        // ends that are too near. legsRoute() below therefore gets at least one leg.
        if (legs.isEmpty())
            return refusal(6, QStringLiteral("起终点太近"));
        routes.append(legsRoute(legs, mode == QLatin1String("driving")));
        if (alternatives) {
            if (const QList<StreetMap::Leg> other = alternateLegs(*from, *to, legs); !other.isEmpty()) {
                QJsonObject alternate = legsRoute(other, mode == QLatin1String("driving"));
                // Replaces the title set by legsRoute(), so the second route can be told from the
                // main one.
                alternate.insert(QStringLiteral("title"), QStringLiteral("备选路线"));
                routes.append(alternate);
            }
        }
    }
    return QJsonObject{{QStringLiteral("status"), 0},
                       {QStringLiteral("message"), QStringLiteral("ok")},
                       {QStringLiteral("routes"), routes}};
}

void MapApiStandIn::install(HttpServer& server)
{
    // Column and row may carry a minus sign, so a negative tile number still matches and gets the
    // tile's own 404 below.
    static const QRegularExpression tilePath(QStringLiteral("^/mapapi/(tile|traffic)/(\\d+)/(-?\\d+)/(-?\\d+)\\.png$"));
    server.route(QByteArray("GET"), Prefix + QStringLiteral("*"), [](const HttpRequest& request) {
        const QRegularExpressionMatch tile = tilePath.match(request.path);
        if (tile.hasMatch()) {
            const int z = tile.captured(2).toInt();
            const int x = tile.captured(3).toInt();
            const int y = tile.captured(4).toInt();
            // There are 2^z tiles per side, so zoom 3 accepts columns and rows 0 to 7. The zoom is
            // checked before the shift, and one above 22 gives 0, which the next line refuses.
            const int n = z >= 0 && z <= 22 ? 1 << z : 0;
            if (n == 0 || x < 0 || y < 0 || x >= n || y >= n)
                return HttpResponse::text("no such tile", 404);
            QByteArray png;
            QBuffer buffer(&png);
            buffer.open(QIODevice::WriteOnly);
            const bool traffic = tile.captured(1) == QLatin1String("traffic");
            renderTile(z, x, y, traffic).save(&buffer, "PNG");
            HttpResponse response;
            response.body = png;
            response.contentType = "image/png";
            // Live traffic changes by the minute; the streets hardly at all.
            response.headers.append(
                qMakePair(QByteArray("Cache-Control"), QByteArray(traffic ? "max-age=60" : "max-age=86400")));
            return response;
        }
        QJsonObject answer;
        // These are whole-path comparisons, so "direction" does not catch "direction/v1", and any
        // other path under the prefix ends in the 404.
        if (request.path == Prefix + QStringLiteral("geocoder/reverse")) {
            answer = reverseGeocode(request.query.queryItemValue(QStringLiteral("location"), QUrl::FullyDecoded));
        } else if (request.path == Prefix + QStringLiteral("direction/v1")) {
            answer = transitV1(request.query);
        } else if (request.path == Prefix + QStringLiteral("direction")) {
            answer = direction(request.query.queryItemValue(QStringLiteral("mode"), QUrl::FullyDecoded),
                               request.query.queryItemValue(QStringLiteral("origin"), QUrl::FullyDecoded),
                               request.query.queryItemValue(QStringLiteral("destination"), QUrl::FullyDecoded),
                               request.query.queryItemValue(QStringLiteral("region"), QUrl::FullyDecoded),
                               request.query.queryItemValue(QStringLiteral("alternatives")) == QLatin1String("1"));
        } else {
            return HttpResponse::text("not found", 404);
        }
        // Refusals take this way too: the client reads them from "status" in the body, while the
        // 404s above are for unknown tiles and paths.
        return HttpResponse::json(QJsonDocument(answer).toJson(QJsonDocument::Compact));
    });
}

} // namespace standin
