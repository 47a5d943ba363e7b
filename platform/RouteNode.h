#pragma once

#include <QGeoCoordinate>
#include <QString>

namespace platform {

// An end or a way point of a route.
struct RouteNode {
    QGeoCoordinate location;
    QString title;
};

} // namespace platform
