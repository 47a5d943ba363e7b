/*
 * Projects coordinates onto the flat map and back, and measures distances on a sphere. The two
 * projections undo each other within the latitude limits. Distances between map points go back
 * through coordinates, because a map point covers fewer metres the further it lies from the
 * equator.
 */
#include "platform/MapGeometry.h"

#include <QtMath>
#include <algorithm>
#include <cmath>

namespace platform {

namespace mapgeometry {
constexpr double EarthRadius = 6371008.8;
}

QPointF MapGeometry::mapPointForCoordinate(const QGeoCoordinate& coordinate)
{
    // The projection grows without bound towards the poles, so latitudes beyond the limit land on
    // the map's edge.
    const double latitude = std::clamp(coordinate.latitude(), -MaximumLatitude, MaximumLatitude);
    const double x = (coordinate.longitude() + 180.0) / 360.0 * WorldSize;
    const double radians = qDegreesToRadians(latitude);
    // Latitude 0 gives log(1) = 0 and so y = WorldSize / 2, the middle of the map.
    const double y = (1.0 - std::log(std::tan(radians) + 1.0 / std::cos(radians)) / M_PI) / 2.0 * WorldSize;
    return QPointF(x, y);
}

QGeoCoordinate MapGeometry::coordinateForMapPoint(const QPointF& point)
{
    const double longitude = point.x() / WorldSize * 360.0 - 180.0;
    const double n = M_PI - 2.0 * M_PI * point.y() / WorldSize;
    const double latitude = qRadiansToDegrees(std::atan(std::sinh(n)));
    return QGeoCoordinate(latitude, longitude);
}

QRectF MapGeometry::mapRectForCoordinates(const QGeoCoordinate& a, const QGeoCoordinate& b)
{
    // Corners given east or south first would make a negative width or height without
    // normalized().
    return QRectF(mapPointForCoordinate(a), mapPointForCoordinate(b)).normalized();
}

double MapGeometry::scaleForZoomLevel(double zoomLevel)
{
    // Zoom 20 gives 1, zoom 18 gives 0.25.
    return std::exp2(zoomLevel - 20.0);
}

double MapGeometry::metersBetweenCoordinates(const QGeoCoordinate& a, const QGeoCoordinate& b)
{
    const double phi1 = qDegreesToRadians(a.latitude());
    const double phi2 = qDegreesToRadians(b.latitude());
    const double dPhi = phi2 - phi1;
    const double dLambda = qDegreesToRadians(b.longitude() - a.longitude());
    const double h = std::sin(dPhi / 2) * std::sin(dPhi / 2)
        + std::cos(phi1) * std::cos(phi2) * std::sin(dLambda / 2) * std::sin(dLambda / 2);
    // For opposite points rounding can lift the root just above 1, where asin() returns NaN.
    return 2 * mapgeometry::EarthRadius * std::asin(std::min(1.0, std::sqrt(h)));
}

double MapGeometry::metersBetweenMapPoints(const QPointF& a, const QPointF& b)
{
    return metersBetweenCoordinates(coordinateForMapPoint(a), coordinateForMapPoint(b));
}

double MapGeometry::metersPerMapPointAtLatitude(double latitude)
{
    // The length of the parallel shared among WorldSize points: about 0.149 m at the equator, half
    // that at latitude 60.
    return 2 * M_PI * mapgeometry::EarthRadius * std::cos(qDegreesToRadians(latitude)) / WorldSize;
}

} // namespace platform
