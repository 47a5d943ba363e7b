/*
 * Builds on the key table of the base report and adds the distance, so inherited fields keep the
 * same server keys in both kinds of report.
 */
#include "services/platformserver/ZRNearbyRoadConditionBroadcastInfo.h"

#include "platform/RecordRegistry.h"

CITYMEDIA_REGISTER_RECORD(ZRNearbyRoadConditionBroadcastInfo)

platform::KeyMap ZRNearbyRoadConditionBroadcastInfo::JSONKeyPathsByPropertyKey()
{
    platform::KeyMap keys = ZRRoadConditionBroadcastInfo::JSONKeyPathsByPropertyKey();
    keys.insert(QStringLiteral("distanceInMeter"), QStringLiteral("distance"));
    return keys;
}
