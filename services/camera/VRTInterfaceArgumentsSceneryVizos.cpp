/*
 * Sends cityCode as cityId; actionId keeps its own name.
 */
#include "services/camera/VRTInterfaceArgumentsSceneryVizos.h"

platform::KeyMap VRTInterfaceArgumentsSceneryVizos::JSONKeyPathsByPropertyKey()
{
    return {
        {QStringLiteral("cityCode"), QStringLiteral("cityId")},
    };
}
