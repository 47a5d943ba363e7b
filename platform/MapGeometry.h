#pragma once

#include <QGeoCoordinate>
#include <QPointF>
#include <QRectF>

namespace platform {

// The flat map of the map kit: Web-Mercator map points, WorldSize wide and high, x growing east
// from longitude -180 and y growing south from the northern edge (latitude ±85.0511 bound the
// square). At zoom level z one map point is 2^(z - 20) screen points, so the world is
// 256 × 2^z points wide (zoom 0 fits the world in one 256-point tile).
class MapGeometry {
public:
    static constexpr double WorldSize = 268435456.0; // 256 × 2^20
    static constexpr double MaximumLatitude = 85.05112877980659;
    static constexpr double TileSize = 256.0;

    static QPointF mapPointForCoordinate(const QGeoCoordinate& coordinate);
    static QGeoCoordinate coordinateForMapPoint(const QPointF& point);
    // The map rectangle between two coordinates (any two corners).
    static QRectF mapRectForCoordinates(const QGeoCoordinate& a, const QGeoCoordinate& b);

    // Screen points per map point at a zoom level.
    static double scaleForZoomLevel(double zoomLevel);

    // Great-circle distance in metres (mean earth radius).
    static double metersBetweenCoordinates(const QGeoCoordinate& a, const QGeoCoordinate& b);
    static double metersBetweenMapPoints(const QPointF& a, const QPointF& b);
    // Metres that one map point covers at a latitude.
    static double metersPerMapPointAtLatitude(double latitude);
};

} // namespace platform
