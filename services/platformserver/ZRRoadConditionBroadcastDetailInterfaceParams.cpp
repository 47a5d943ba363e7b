/*
 * Names the road's JSON key and builds the signature text from the same roadID, so a changed road
 * needs a new signature.
 */
#include "services/platformserver/ZRRoadConditionBroadcastDetailInterfaceParams.h"

#include "services/platformserver/ZRSignBusinessString.h"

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
