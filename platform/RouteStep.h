#pragma once

#include "platform/RouteKind.h"

#include <QGeoCoordinate>
#include <QList>
#include <QString>

namespace platform {

// One step of a route: where it begins and ends, its instruction, the direction at its start in
// 30-degree units clockwise from north (0 to 11), its points, its length in metres and time in
// seconds. Transit steps also carry their type (0 bus, 1 subway, 2 walking) and the vehicle's
// title ("1路").
struct RouteStep {
    enum TransitType { Bus = 0, Subway = 1, Walk = 2 };

    RouteKind kind = RouteKind::Walking;
    QGeoCoordinate entrance;
    QGeoCoordinate exit;
    QString instruction;
    int direction = 0;
    QList<QGeoCoordinate> points;
    int distance = 0;
    int duration = 0;
    int stepType = Walk;
    QString vehicleTitle;
};

} // namespace platform
