/*
 * Adds the current map position to the common fields while the record is constructed, so each
 * instance is a snapshot and doesn't follow later movement.
 */
#include "services/platformserver/ZRRoadConditionBroadcastCommonParams.h"

#include "services/platformserver/ZRAppData.h"

#include <QGeoCoordinate>

ZRRoadConditionBroadcastCommonParams::ZRRoadConditionBroadcastCommonParams(const QDateTime& now, QObject* parent)
    : ZRAppCommonParams(now, parent)
{
    const QGeoCoordinate position = ZRAppData::shareInstance().currentMapCoordinate();
    const bool known = position.isValid();
    // "%f" writes six decimals, so 31.5 becomes "31.500000".
    latitude = QString::asprintf("%f", known ? position.latitude() : 0.0);
    longitude = QString::asprintf("%f", known ? position.longitude() : 0.0);
}
