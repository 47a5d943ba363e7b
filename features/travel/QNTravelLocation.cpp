/*
 * Parses a position text into a coordinate, reversing the order because the text puts longitude
 * first and QGeoCoordinate takes latitude first.
 */
#include "features/travel/QNTravelLocation.h"

#include <QStringList>
#include <cmath>

std::optional<QGeoCoordinate> QNTravelLocation::coordinateOf(const QString& location)
{
    const QStringList pieces = location.split(QLatin1Char(','));
    bool longitudeIsNumber = false;
    bool latitudeIsNumber = false;
    // split() returns at least one piece, so first() and last() are valid even for an empty text,
    // which then fails as a number. "116.4, 39.9" gives longitude 116.4 and latitude 39.9.
    const double longitude = pieces.first().trimmed().toDouble(&longitudeIsNumber);
    const double latitude = pieces.last().trimmed().toDouble(&latitudeIsNumber);
    if (!longitudeIsNumber || !latitudeIsNumber || std::abs(latitude) > 90 || std::abs(longitude) > 180)
        return std::nullopt;
    return QGeoCoordinate(latitude, longitude);
}
