#pragma once

#include <QGeoCoordinate>
#include <QString>

namespace platform {

// A place for the directions service and the maps hand-off: its placemark's coordinate (in the
// system map's datum) and its name; the current location names the user's own position.
struct MapItem {
    QGeoCoordinate coordinate;
    QString name;
    bool isCurrentLocation = false;

    static MapItem currentLocation(const QGeoCoordinate& coordinate)
    {
        return MapItem{coordinate, QStringLiteral("当前位置"), true};
    }
};

} // namespace platform
