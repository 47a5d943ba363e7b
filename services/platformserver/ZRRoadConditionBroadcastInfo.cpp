#include "services/platformserver/ZRRoadConditionBroadcastInfo.h"

#include "platform/RecordRegistry.h"

CITYMEDIA_REGISTER_RECORD(ZRRoadConditionBroadcastInfo)

platform::KeyMap ZRRoadConditionBroadcastInfo::JSONKeyPathsByPropertyKey()
{
    return {
        {QStringLiteral("identifier"), QStringLiteral("id")},
        {QStringLiteral("statusDescription"), QStringLiteral("status_desc")},
        {QStringLiteral("isCollected"), QStringLiteral("is_collected")},
        {QStringLiteral("intervalTime"), QStringLiteral("interval_time")},
        {QStringLiteral("longtitude"), QStringLiteral("lng")},
        {QStringLiteral("latitude"), QStringLiteral("lat")},
    };
}
