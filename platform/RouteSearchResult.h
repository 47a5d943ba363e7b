#pragma once

#include "platform/MapSearchErrorCode.h"
#include "platform/RouteLine.h"

#include <QList>

namespace platform {

// The answer of one route search: its code (NoError = success) and the routes found.
struct RouteSearchResult {
    RouteKind kind = RouteKind::Walking;
    MapSearchErrorCode error = MapSearchErrorCode::NoError;
    QList<RouteLine> routes;
};

} // namespace platform
