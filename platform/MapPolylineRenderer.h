#pragma once

#include <QColor>

namespace platform {

// How a map draws a polyline: stroke colour, width in points and opacity.
struct MapPolylineRenderer {
    QColor strokeColor = QColor(0x3a, 0x7b, 0xf0);
    double lineWidth = 4.0;
    double alpha = 1.0;
};

} // namespace platform
