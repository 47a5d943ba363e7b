/*
 * Builds a fixed grid of crossings and streets and answers questions about it: nearest street,
 * shortest way, names and areas. The constructor numbers the nodes row by row from the south-west
 * corner and fills the edges, neighbour lists and bus lines; shared() then hands out that one
 * const map. Coordinates enter through snap(), which turns them into a place on an edge. The route
 * methods run shortestNodePath() between the ends of such edges, and legsThrough() turns the nodes
 * into legs. A Snap carries an index into m_edges, so a default one, with edge -1, must not be
 * routed.
 */
#include "tools/standin/StreetMap.h"

#include <QPointF>
#include <QtMath>
#include <algorithm>
#include <cmath>
#include <limits>
#include <queue>

namespace standin {

namespace streetmap {

// Ordered from south to north; the position is both the row and the street number, so the order
// and the length must agree with EastWestStreets.
const char* const EastWestNames[] = {"演澄路", "望潮南路", "栖禾路",   "栖湖南路", "澄屿路",
                                     "莲汀路", "栖湖北路", "望川北路", "桐湖路",   "云汀路",
                                     "青湖路", "望台北路", "长栖路",   "航空港路", "云渡大道"};
// Ordered from west to east; entry 0 is street 15, because these numbers follow the 15 east-west
// ones.
const char* const NorthSouthNames[] = {"栖湖西路", "栖湖中路", "栖湖东路", "澄川路", "金汀路",   "莲栖西路", "东汀路",
                                       "苇屿路",   "环湖干道", "潮后路",   "栖山路", "高汀中路", "望湾道"};
constexpr double EarthRadius = 6371008.8;

// Flat metres east and north of a reference point (good at a city's scale).
QPointF local(const StreetMap::Point& p, const StreetMap::Point& origin)
{
    const double north = qDegreesToRadians(p.lat - origin.lat) * EarthRadius;
    // A degree of longitude shrinks with the cosine of the latitude: 0.008° is about 890 m at the
    // equator but about 810 m here.
    const double east = qDegreesToRadians(p.lng - origin.lng) * EarthRadius * std::cos(qDegreesToRadians(origin.lat));
    return QPointF(east, north);
}

// The flat projection in local() is linear in both coordinates, so a fraction t found in metres
// marks the same place when applied to degrees.
StreetMap::Point interpolate(const StreetMap::Point& a, const StreetMap::Point& b, double t)
{
    return StreetMap::Point{a.lat + (b.lat - a.lat) * t, a.lng + (b.lng - a.lng) * t};
}

} // namespace streetmap

const StreetMap& StreetMap::shared()
{
    static const StreetMap map;
    return map;
}

StreetMap::StreetMap()
{
    m_adjacent.resize(nodeCount());
    // Both neighbour entries take m_edges.size() as the edge's index, so they must be added before
    // the edge itself is appended.
    const auto link = [this](int a, int b, int street) {
        m_adjacent[a].append({b, int(m_edges.size())});
        m_adjacent[b].append({a, int(m_edges.size())});
        m_edges.append(Edge{a, b, street});
    };
    // Streets 0..14 run east-west (one per row), 15..27 north-south (one per column).
    for (int row = 0; row < EastWestStreets; ++row) {
        for (int column = 0; column + 1 < NorthSouthStreets; ++column)
            link(nodeAt(row, column), nodeAt(row, column + 1), row);
    }
    for (int column = 0; column < NorthSouthStreets; ++column) {
        for (int row = 0; row + 1 < EastWestStreets; ++row)
            link(nodeAt(row, column), nodeAt(row + 1, column), EastWestStreets + column);
    }
    BusLine one{QStringLiteral("1路"), {}};
    BusLine two{QStringLiteral("2路"), {}};
    BusLine three{QStringLiteral("3路"), {}};
    for (int row = 0; row < EastWestStreets - 1; ++row) {
        one.stops.append(nodeAt(row, 4));
        three.stops.append(nodeAt(row, 9));
    }
    for (int column = 0; column < NorthSouthStreets; ++column)
        two.stops.append(nodeAt(6, column));
    m_busLines = {one, two, three};
}

StreetMap::Point StreetMap::node(int n) const
{
    // Reverses nodeAt(): node 82 is row 6, column 4 (6 * 13 + 4), at 24.504, 130.092.
    const int row = n / NorthSouthStreets;
    const int column = n % NorthSouthStreets;
    return Point{FirstLatitude + LatitudeStep * row, FirstLongitude + LongitudeStep * column};
}

QString StreetMap::streetName(int street) const
{
    // A Leg's street is -1 until it is set, and that gives an empty name. There is no upper check:
    // the number must be below 28.
    if (street < 0)
        return {};
    if (street < EastWestStreets)
        return QString::fromUtf8(streetmap::EastWestNames[street]);
    return QString::fromUtf8(streetmap::NorthSouthNames[street - EastWestStreets]);
}

bool StreetMap::isMainStreet(int street) const
{
    return street == 3 || street == 6 || street == EastWestStreets + 3 || street == EastWestStreets + 8;
}

QString StreetMap::stopName(int n) const
{
    const int row = n / NorthSouthStreets;
    const int column = n % NorthSouthStreets;
    // The row's full street name plus the first two characters of the column's: node 82 gives
    // 栖湖北路金汀站.
    return streetName(row) + streetName(EastWestStreets + column).left(2) + QStringLiteral("站");
}

double StreetMap::metres(const Point& a, const Point& b)
{
    const double phi1 = qDegreesToRadians(a.lat);
    const double phi2 = qDegreesToRadians(b.lat);
    const double dPhi = phi2 - phi1;
    const double dLambda = qDegreesToRadians(b.lng - a.lng);
    const double h = std::sin(dPhi / 2) * std::sin(dPhi / 2)
        + std::cos(phi1) * std::cos(phi2) * std::sin(dLambda / 2) * std::sin(dLambda / 2);
    // Haversine distance. Rounding can lift the root slightly above 1, where asin would give NaN,
    // hence the cap.
    return 2 * streetmap::EarthRadius * std::asin(std::min(1.0, std::sqrt(h)));
}

double StreetMap::bearing(const Point& a, const Point& b)
{
    const double phi1 = qDegreesToRadians(a.lat);
    const double phi2 = qDegreesToRadians(b.lat);
    const double dLambda = qDegreesToRadians(b.lng - a.lng);
    const double y = std::sin(dLambda) * std::cos(phi2);
    const double x = std::cos(phi1) * std::sin(phi2) - std::sin(phi1) * std::cos(phi2) * std::cos(dLambda);
    // atan2 answers from -180 to 180; the shift and fmod bring that into 0 up to 360, so due west
    // is 270 rather than -90.
    return std::fmod(qRadiansToDegrees(std::atan2(y, x)) + 360.0, 360.0);
}

std::optional<StreetMap::Snap> StreetMap::snap(const Point& p) const
{
    Snap best;
    best.distance = std::numeric_limits<double>::max();
    for (int e = 0; e < m_edges.size(); ++e) {
        const Point a = node(m_edges[e].a);
        const Point b = node(m_edges[e].b);
        // With p as the origin, the length of a vector is its distance from p, and -pa points from
        // a to p.
        const QPointF pa = streetmap::local(a, p);
        const QPointF pb = streetmap::local(b, p);
        const QPointF ab = pb - pa;
        const double length2 = QPointF::dotProduct(ab, ab);
        // The share of the edge at which the perpendicular from p meets it, held to the edge's
        // ends. With a 300 m west and 40 m north of p and b 500 m east and 40 m north, t is 300 *
        // 800 / 640000 = 0.375, the distance 40 m and fromA 300 m.
        const double t = length2 > 0 ? std::clamp(QPointF::dotProduct(-pa, ab) / length2, 0.0, 1.0) : 0.0;
        const QPointF nearest = pa + ab * t;
        const double d = std::hypot(nearest.x(), nearest.y());
        // Strictly nearer, so on a tie the edge added first wins: a point exactly on a crossing
        // gets an east-west edge.
        if (d < best.distance) {
            best.distance = d;
            best.edge = e;
            best.point = streetmap::interpolate(a, b, t);
            best.fromA = std::sqrt(length2) * t;
        }
    }
    // The edge stays -1 when no comparison succeeded, as with NaN coordinates.
    if (best.edge < 0 || best.distance > MaxSnapMetres)
        return std::nullopt;
    return best;
}

QList<int> StreetMap::shortestNodePath(const QList<std::pair<int, double>>& sources,
                                       const QList<std::pair<int, double>>& targets) const
{
    std::vector<double> cost(size_t(nodeCount()), std::numeric_limits<double>::max());
    std::vector<int> previous(size_t(nodeCount()), -1);
    using Item = std::pair<double, int>;
    std::priority_queue<Item, std::vector<Item>, std::greater<>> queue;
    for (const auto& [n, c] : sources) {
        if (c < cost[size_t(n)]) {
            cost[size_t(n)] = c;
            queue.push({c, n});
        }
    }
    while (!queue.empty()) {
        const auto [c, n] = queue.top();
        queue.pop();
        // A node is queued again whenever its cost drops; this skips the older, dearer entries
        // instead of removing them from the queue.
        if (c > cost[size_t(n)])
            continue;
        for (const auto& [next, edge] : m_adjacent[n]) {
            const double through = c + metres(node(n), node(next));
            if (through < cost[size_t(next)]) {
                cost[size_t(next)] = through;
                previous[size_t(next)] = n;
                queue.push({through, next});
            }
        }
    }
    int bestTarget = -1;
    double bestCost = std::numeric_limits<double>::max();
    for (const auto& [n, c] : targets) {
        // The target's own cost, such as the metres left from that node to the destination,
        // decides too. An unreached target cannot beat the starting maximum, so without a
        // reachable target the path is empty.
        if (cost[size_t(n)] + c < bestCost) {
            bestCost = cost[size_t(n)] + c;
            bestTarget = n;
        }
    }
    QList<int> path;
    // Walks back to a node without a predecessor, which is the source the path began at.
    for (int n = bestTarget; n >= 0; n = previous[size_t(n)])
        path.prepend(n);
    return path;
}

int StreetMap::streetBetween(int a, int b) const
{
    for (const auto& [next, edge] : m_adjacent[a]) {
        if (next == b)
            return m_edges[edge].street;
    }
    return -1;
}

QList<StreetMap::Leg> StreetMap::legsThrough(const Point& start, int startStreet, const QList<int>& nodes,
                                             const Point& end, int endStreet) const
{
    // Points with the street that leads to each of them.
    QList<std::pair<Point, int>> walk;
    // This entry's street is not read below, since the loop starts at 1 and takes the street of
    // the point it arrives at.
    walk.append({start, startStreet});
    for (int i = 0; i < nodes.size(); ++i) {
        const int street = i == 0 ? startStreet : streetBetween(nodes[i - 1], nodes[i]);
        walk.append({node(nodes[i]), street});
    }
    walk.append({end, endStreet});
    QList<Leg> legs;
    for (int i = 1; i < walk.size(); ++i) {
        const Point& from = walk[i - 1].first;
        const Point& to = walk[i].first;
        const double length = metres(from, to);
        // Drops steps such as the one from a start snapped exactly onto a crossing, which would
        // otherwise open a leg of no length on a street not travelled.
        if (length < 0.5)
            continue;
        const int street = walk[i].second;
        if (legs.isEmpty() || legs.last().street != street) {
            Leg leg;
            leg.street = street;
            leg.points.append(from);
            legs.append(leg);
        }
        legs.last().points.append(to);
        legs.last().metres += length;
    }
    return legs;
}

QList<StreetMap::Leg> StreetMap::route(const Snap& from, const Snap& to) const
{
    const Edge& start = m_edges[from.edge];
    const Edge& end = m_edges[to.edge];
    // Both ends of the edge would be source and target, so the search would detour through a
    // crossing: from 200 m to 500 m along one edge it would find 700 m instead of 300 m.
    if (from.edge == to.edge) {
        Leg leg;
        leg.street = start.street;
        leg.points = {from.point, to.point};
        leg.metres = metres(from.point, to.point);
        return leg.metres < 0.5 ? QList<Leg>() : QList<Leg>{leg};
    }
    const double startLength = metres(node(start.a), node(start.b));
    const double endLength = metres(node(end.a), node(end.b));
    // Leaving by either end is allowed, at the cost of reaching it: 300 m along an 810 m edge
    // means 300 to a and 510 to b.
    const QList<int> nodes = shortestNodePath({{start.a, from.fromA}, {start.b, startLength - from.fromA}},
                                              {{end.a, to.fromA}, {end.b, endLength - to.fromA}});
    return legsThrough(from.point, start.street, nodes, to.point, end.street);
}

QList<StreetMap::Leg> StreetMap::routeToNode(const Snap& from, int target) const
{
    const Edge& start = m_edges[from.edge];
    const double startLength = metres(node(start.a), node(start.b));
    const QList<int> nodes =
        shortestNodePath({{start.a, from.fromA}, {start.b, startLength - from.fromA}}, {{target, 0}});
    const int lastStreet = nodes.size() >= 2 ? streetBetween(nodes[nodes.size() - 2], nodes.last()) : start.street;
    QList<int> through = nodes;
    // The target is passed on as the end point instead, with the street that leads to it. The grid
    // is connected, so the path holds at least the target.
    through.removeLast();
    return legsThrough(from.point, start.street, through, node(target), lastStreet);
}

QList<StreetMap::Leg> StreetMap::routeFromNode(int origin, const Snap& to) const
{
    const Edge& end = m_edges[to.edge];
    const double endLength = metres(node(end.a), node(end.b));
    QList<int> nodes = shortestNodePath({{origin, 0}}, {{end.a, to.fromA}, {end.b, endLength - to.fromA}});
    const int firstStreet = nodes.size() >= 2 ? streetBetween(nodes[0], nodes[1]) : end.street;
    // The path begins with the origin, so the first step has no length and legsThrough() drops it.
    return legsThrough(node(origin), firstStreet, nodes, to.point, end.street);
}

QString StreetMap::cityAt(const Point& p) const
{
    // The northernmost street and beyond belong to the neighbouring city.
    return p.lat > FirstLatitude + LatitudeStep * (EastWestStreets - 1.5) ? QStringLiteral("临溪市")
                                                                          : QStringLiteral("栖川市");
}

QString StreetMap::districtAt(const Point& p) const
{
    if (cityAt(p) != QStringLiteral("栖川市"))
        return QStringLiteral("北岭区");
    // The border runs between row 6 (24.504) and row 7 (24.511). TravelApiStandIn picks its rows
    // by this split, so the two must change together.
    return p.lat < 24.51 ? QStringLiteral("望潮区") : QStringLiteral("青屿区");
}

QString StreetMap::provinceAt(const Point&) const
{
    return QStringLiteral("澄州省");
}

} // namespace standin
