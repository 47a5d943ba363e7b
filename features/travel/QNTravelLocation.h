#pragma once

#include <QGeoCoordinate>
#include <QString>
#include <optional>

// A travel position text: longitude, a comma and latitude in decimal degrees (a text without a
// comma gives one number for both).
class QNTravelLocation {
public:
    // The coordinate (latitude from the last piece, longitude from the first), or nothing when a
    // piece is not a number or the pair lies outside ±90, ±180.
    static std::optional<QGeoCoordinate> coordinateOf(const QString& location);
};
