#pragma once

#include "platform/RouteDuration.h"
#include "platform/RouteKind.h"
#include "platform/RouteNode.h"
#include "platform/RouteStep.h"

#include <QList>
#include <QMetaType>
#include <QString>

namespace platform {

// One route of a search answer: its length in metres, its travel time, its start and terminal
// nodes, its steps in order and its way points.
struct RouteLine {
    RouteKind kind = RouteKind::Walking;
    QString title;
    int distance = 0;
    RouteDuration duration;
    RouteNode starting;
    RouteNode terminal;
    QList<RouteStep> steps;
    QList<RouteNode> wayPoints;

    // Every point of every step, in order.
    QList<QGeoCoordinate> points() const
    {
        QList<QGeoCoordinate> all;
        for (const RouteStep& step : steps)
            all += step.points;
        return all;
    }
};

} // namespace platform

Q_DECLARE_METATYPE(platform::RouteLine)
