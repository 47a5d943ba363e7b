/*
 * Stores a moved coordinate and announces it, but only when it really differs.
 */
#include "platform/MapAnnotation.h"

namespace platform {

void MapAnnotation::setCoordinate(const QGeoCoordinate& coordinate)
{
    if (coordinate == m_coordinate)
        return;
    m_coordinate = coordinate;
    emit coordinateChanged();
}

} // namespace platform
