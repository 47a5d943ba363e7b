#pragma once

#include <QGeoCoordinate>

namespace platform {

// Degrees of latitude and longitude a region spans.
struct MapCoordinateSpan {
    double latitudeDelta = 0;
    double longitudeDelta = 0;
};

// A region of the map: its centre and the degrees it spans.
struct MapCoordinateRegion {
    QGeoCoordinate center;
    MapCoordinateSpan span;
};

} // namespace platform
