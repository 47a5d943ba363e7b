/*
 * Checks a nearby request, names its server keys and gives the text to be signed. The check and
 * the signed text both rest on the two coordinates, longitude first.
 */
#include "services/platformserver/ZRNearbyRoadConditionInterfaceParams.h"

#include "services/platformserver/ZRSignBusinessString.h"
#include "services/platformserver/ZRUserCollectionInterfaceParams.h"

platform::KeyMap ZRNearbyRoadConditionInterfaceParams::jsonKeyMap() const
{
    return {
        {QStringLiteral("userID"), QStringLiteral("user_id")},
        {QStringLiteral("showCount"), QStringLiteral("show_num")},
    };
}

bool ZRNearbyRoadConditionInterfaceParams::validate(platform::Error* error) const
{
    // The rule is shared with ZRUserCollectionInterfaceParams, so a change there also changes
    // which positions pass here.
    return ZRUserCollectionInterfaceParams::validateCoordinates(longitude, latitude, error);
}

QString ZRNearbyRoadConditionInterfaceParams::businessStringForInterfaceSign() const
{
    return ZRSignBusinessString::join({longitude, latitude});
}
