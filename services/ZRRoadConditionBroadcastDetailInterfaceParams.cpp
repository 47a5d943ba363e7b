/*
 * Maps roadID to the JSON name road_id and signs with the text form of that same value alone.
 */
#include "services/ZRRoadConditionBroadcastDetailInterfaceParams.h"

#include "services/ZRSignBusinessString.h"

platform::KeyMap ZRRoadConditionBroadcastDetailInterfaceParams::jsonKeyMap() const
{
    return {
        {QStringLiteral("roadID"), QStringLiteral("road_id")},
    };
}

QString ZRRoadConditionBroadcastDetailInterfaceParams::businessStringForInterfaceSign() const
{
    return ZRSignBusinessString::text(roadID);
}
