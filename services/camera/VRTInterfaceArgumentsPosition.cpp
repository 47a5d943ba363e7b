/*
 * Requires both coordinates, latitude first, and sends them as lat and lng. The check is for a
 * non-empty text, so "0" counts as present.
 */
#include "services/camera/VRTInterfaceArgumentsPosition.h"

platform::KeyMap VRTInterfaceArgumentsPosition::JSONKeyPathsByPropertyKey()
{
    return {
        {QStringLiteral("latitude"), QStringLiteral("lat")},
        {QStringLiteral("longitude"), QStringLiteral("lng")},
    };
}

QList<VRTInterfaceArgumentsBase::RequiredArgument> VRTInterfaceArgumentsPosition::requiredArguments() const
{
    return {
        {"latitude", QStringLiteral("latitude 参数不能为空")},
        {"longitude", QStringLiteral("longitude 参数不能为空")},
    };
}
