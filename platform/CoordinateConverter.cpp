/*
 * Converts positions along a chain of datums, Device to Shifted to MapKit, with Shifted as the
 * middle step that convert() passes through. The step from Device adds an offset computed from the
 * position itself, so its inverse has to search for the position; the step to MapKit works on
 * radius and angle and is undone by a mirrored formula. No state is kept between calls.
 */
#include "platform/CoordinateConverter.h"

#include <QtMath>
#include <cmath>

namespace platform {

namespace coordinateconverter {

// The ellipsoid of the shifted datum.
constexpr double SemiMajorAxis = 6378245.0;
constexpr double EccentricitySquared = 0.00669342162296594323;
// π × 3000 / 180, the map kit's angular factor.
constexpr double MapKitFactor = M_PI * 3000.0 / 180.0;

// Takes degrees east of longitude 105 and north of latitude 35, and returns a length in the unit
// of SemiMajorAxis, which shiftAt() turns into degrees. At x = 0, y = 0 the sines and the root
// vanish and -100 remains.
double latitudeOffset(double x, double y)
{
    double offset = -100.0 + 2.0 * x + 3.0 * y + 0.2 * y * y + 0.1 * x * y + 0.2 * std::sqrt(std::abs(x));
    offset += (20.0 * std::sin(6.0 * x * M_PI) + 20.0 * std::sin(2.0 * x * M_PI)) * 2.0 / 3.0;
    offset += (20.0 * std::sin(y * M_PI) + 40.0 * std::sin(y / 3.0 * M_PI)) * 2.0 / 3.0;
    offset += (160.0 * std::sin(y / 12.0 * M_PI) + 320.0 * std::sin(y * M_PI / 30.0)) * 2.0 / 3.0;
    return offset;
}

// Same inputs and unit as latitudeOffset(), but for the east-west direction; at x = 0, y = 0 it
// gives 300.
double longitudeOffset(double x, double y)
{
    double offset = 300.0 + x + 2.0 * y + 0.1 * x * x + 0.1 * x * y + 0.1 * std::sqrt(std::abs(x));
    offset += (20.0 * std::sin(6.0 * x * M_PI) + 20.0 * std::sin(2.0 * x * M_PI)) * 2.0 / 3.0;
    offset += (20.0 * std::sin(x * M_PI) + 40.0 * std::sin(x / 3.0 * M_PI)) * 2.0 / 3.0;
    offset += (150.0 * std::sin(x / 12.0 * M_PI) + 300.0 * std::sin(x / 30.0 * M_PI)) * 2.0 / 3.0;
    return offset;
}

// The shift added to a device position, in degrees (latitude, longitude).
std::pair<double, double> shiftAt(double latitude, double longitude)
{
    double dLatitude = latitudeOffset(longitude - 105.0, latitude - 35.0);
    double dLongitude = longitudeOffset(longitude - 105.0, latitude - 35.0);
    const double radians = latitude / 180.0 * M_PI;
    double magic = std::sin(radians);
    magic = 1 - EccentricitySquared * magic * magic;
    const double sqrtMagic = std::sqrt(magic);
    // Divides by the ellipsoid's north-south radius of curvature at this latitude. At latitude 35,
    // longitude 105 the offset of -100 becomes about -0.0009 degrees.
    dLatitude = (dLatitude * 180.0) / ((SemiMajorAxis * (1 - EccentricitySquared)) / (magic * sqrtMagic) * M_PI);
    // Circles of latitude shrink with the cosine, so the same length spans more degrees further
    // from the equator. At latitude 35 the offset of 300 becomes about 0.0033 degrees.
    dLongitude = (dLongitude * 180.0) / (SemiMajorAxis / sqrtMagic * std::cos(radians) * M_PI);
    return {dLatitude, dLongitude};
}

} // namespace coordinateconverter

QGeoCoordinate CoordinateConverter::deviceToShifted(const QGeoCoordinate& coordinate)
{
    if (!coordinate.isValid())
        return coordinate;
    const auto [dLatitude, dLongitude] = coordinateconverter::shiftAt(coordinate.latitude(), coordinate.longitude());
    return QGeoCoordinate(coordinate.latitude() + dLatitude, coordinate.longitude() + dLongitude);
}

QGeoCoordinate CoordinateConverter::shiftedToDevice(const QGeoCoordinate& coordinate)
{
    if (!coordinate.isValid())
        return coordinate;
    // The shift changes slowly with the position, so a few fixed-point steps converge.
    double latitude = coordinate.latitude();
    double longitude = coordinate.longitude();
    // Each step shifts the current guess forward and subtracts the amount by which it misses the
    // given position. The first guess is that position, so the first miss equals the shift there:
    // with a latitude shift of -0.0009 the guess moves up by 0.0009. Both axes must miss by less
    // than 1e-11 degrees to stop early; after 30 steps the last guess is returned.
    for (int step = 0; step < 30; ++step) {
        const auto [dLatitude, dLongitude] = coordinateconverter::shiftAt(latitude, longitude);
        const double errorLatitude = latitude + dLatitude - coordinate.latitude();
        const double errorLongitude = longitude + dLongitude - coordinate.longitude();
        latitude -= errorLatitude;
        longitude -= errorLongitude;
        if (std::abs(errorLatitude) < 1e-11 && std::abs(errorLongitude) < 1e-11)
            break;
    }
    return QGeoCoordinate(latitude, longitude);
}

// Treats longitude and latitude as plane x and y, slightly disturbs their radius and angle, then
// adds a constant to each axis. Position (0, 0) has radius 0, so only the constants remain:
// latitude 0.006, longitude 0.0065.
QGeoCoordinate CoordinateConverter::shiftedToMapKit(const QGeoCoordinate& coordinate)
{
    if (!coordinate.isValid())
        return coordinate;
    using coordinateconverter::MapKitFactor;
    const double x = coordinate.longitude();
    const double y = coordinate.latitude();
    const double z = std::sqrt(x * x + y * y) + 0.00002 * std::sin(y * MapKitFactor);
    const double theta = std::atan2(y, x) + 0.000003 * std::cos(x * MapKitFactor);
    // The sine belongs to y, the latitude, which QGeoCoordinate takes first.
    return QGeoCoordinate(z * std::sin(theta) + 0.006, z * std::cos(theta) + 0.0065);
}

// Removes the constants first, then the disturbance with opposite signs, so latitude 0.006,
// longitude 0.0065 returns to (0, 0). The disturbance is evaluated at the map kit's position
// instead of the original one, so a round trip is close but not exact.
QGeoCoordinate CoordinateConverter::mapKitToShifted(const QGeoCoordinate& coordinate)
{
    if (!coordinate.isValid())
        return coordinate;
    using coordinateconverter::MapKitFactor;
    const double x = coordinate.longitude() - 0.0065;
    const double y = coordinate.latitude() - 0.006;
    const double z = std::sqrt(x * x + y * y) - 0.00002 * std::sin(y * MapKitFactor);
    const double theta = std::atan2(y, x) - 0.000003 * std::cos(x * MapKitFactor);
    return QGeoCoordinate(z * std::sin(theta), z * std::cos(theta));
}

QGeoCoordinate CoordinateConverter::deviceToMapKit(const QGeoCoordinate& coordinate)
{
    return shiftedToMapKit(deviceToShifted(coordinate));
}

QGeoCoordinate CoordinateConverter::mapKitToDevice(const QGeoCoordinate& coordinate)
{
    return shiftedToDevice(mapKitToShifted(coordinate));
}

QGeoCoordinate CoordinateConverter::convert(const QGeoCoordinate& coordinate, Datum from, Datum to)
{
    // Equal datums return early, so the position does not pick up the rounding of a round trip.
    if (from == to || !coordinate.isValid())
        return coordinate;
    // A position already in Shifted passes both branches unchanged. MapKit to Device runs
    // mapKitToShifted() and then shiftedToDevice().
    QGeoCoordinate shifted = coordinate;
    if (from == Datum::Device)
        shifted = deviceToShifted(coordinate);
    else if (from == Datum::MapKit)
        shifted = mapKitToShifted(coordinate);
    if (to == Datum::Device)
        return shiftedToDevice(shifted);
    if (to == Datum::MapKit)
        return shiftedToMapKit(shifted);
    return shifted;
}

} // namespace platform
