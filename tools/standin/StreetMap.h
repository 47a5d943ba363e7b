#pragma once

#include <QList>
#include <QString>
#include <optional>

namespace standin {

// The stand-in map service's one synthetic street map, in the device datum: a grid of named
// streets around the sample road reports (east-west streets every 0.007° of latitude from
// 24.462, north-south ones every 0.008° of longitude from 130.060), three bus lines along
// three of them, and the city and district each point lies in (the northernmost street belongs
// to a neighbouring city).
class StreetMap {
public:
    struct Point {
        double lat = 0;
        double lng = 0;
    };
    struct Edge {
        int a = 0;
        int b = 0;
        int street = 0;
    };
    // Where a point meets the map: the nearest point on the nearest edge.
    struct Snap {
        int edge = -1;
        Point point;
        double fromA = 0; // metres from the edge's first node
        double distance = 0;
    };
    // A stretch along one street.
    struct Leg {
        int street = -1;
        QList<Point> points;
        double metres = 0;
    };
    struct BusLine {
        QString name;
        QList<int> stops; // node numbers in riding order
    };

    static constexpr int EastWestStreets = 15;
    static constexpr int NorthSouthStreets = 13;
    static constexpr double FirstLatitude = 24.462;
    static constexpr double LatitudeStep = 0.007;
    static constexpr double FirstLongitude = 130.060;
    static constexpr double LongitudeStep = 0.008;
    // Farther than this from every street is off the map.
    static constexpr double MaxSnapMetres = 1500;

    static const StreetMap& shared();

    int nodeCount() const { return EastWestStreets * NorthSouthStreets; }
    Point node(int n) const;
    int nodeAt(int row, int column) const { return row * NorthSouthStreets + column; }
    const QList<Edge>& edges() const { return m_edges; }
    QString streetName(int street) const;
    bool isMainStreet(int street) const;
    const QList<BusLine>& busLines() const { return m_busLines; }
    QString stopName(int node) const;

    std::optional<Snap> snap(const Point& p) const;
    // The way along the streets between two snapped points, one leg per street.
    QList<Leg> route(const Snap& from, const Snap& to) const;
    // The way from a snapped point to a node.
    QList<Leg> routeToNode(const Snap& from, int node) const;
    QList<Leg> routeFromNode(int node, const Snap& to) const;

    QString cityAt(const Point& p) const;
    QString districtAt(const Point& p) const;
    QString provinceAt(const Point& p) const;

    static double metres(const Point& a, const Point& b);
    // Degrees clockwise from north.
    static double bearing(const Point& a, const Point& b);

private:
    StreetMap();
    // Dijkstra from nodes with starting costs; the node path to the cheapest target.
    QList<int> shortestNodePath(const QList<std::pair<int, double>>& sources,
                                const QList<std::pair<int, double>>& targets) const;
    QList<Leg> legsThrough(const Point& start, int startStreet, const QList<int>& nodes, const Point& end,
                           int endStreet) const;
    int streetBetween(int a, int b) const;

    QList<Edge> m_edges;
    QList<QList<std::pair<int, int>>> m_adjacent; // node -> (neighbour, edge)
    QList<BusLine> m_busLines;
};

} // namespace standin
