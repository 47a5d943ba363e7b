#pragma once

#include <QGeoPositionInfo>
#include <QString>
#include <optional>

namespace platform {

// The user's position as the map kit's location service reports it and its map shows it: the
// last fix (in the datum of the service that made it), the heading in degrees clockwise from
// north when one is known, and whether locating is running.
struct UserLocation {
    QGeoPositionInfo location;
    std::optional<double> heading;
    bool updating = false;
    QString title = QStringLiteral("我的位置");

    QGeoCoordinate coordinate() const { return location.coordinate(); }
    bool isValid() const { return location.coordinate().isValid(); }
};

} // namespace platform
