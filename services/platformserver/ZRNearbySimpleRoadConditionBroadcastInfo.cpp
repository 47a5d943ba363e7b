/*
 * Registers the short report and maps it to the server's keys. The property is spelled longtitude,
 * and the table must keep that spelling to match it; status has no entry.
 */
#include "services/platformserver/ZRNearbySimpleRoadConditionBroadcastInfo.h"

#include "platform/RecordRegistry.h"

CITYMEDIA_REGISTER_RECORD(ZRNearbySimpleRoadConditionBroadcastInfo)

platform::KeyMap ZRNearbySimpleRoadConditionBroadcastInfo::JSONKeyPathsByPropertyKey()
{
    return {
        {QStringLiteral("identifier"), QStringLiteral("id")},
        {QStringLiteral("statusDescription"), QStringLiteral("status_desc")},
        {QStringLiteral("longtitude"), QStringLiteral("lng")},
        {QStringLiteral("latitude"), QStringLiteral("lat")},
    };
}
