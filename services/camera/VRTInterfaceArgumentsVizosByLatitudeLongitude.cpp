/*
 * Requires all three properties of the class, so a position without a type code is incomplete as
 * well.
 */
#include "services/camera/VRTInterfaceArgumentsVizosByLatitudeLongitude.h"

QList<VRTInterfaceArgumentsBase::RequiredArgument> VRTInterfaceArgumentsVizosByLatitudeLongitude::requiredArguments()
    const
{
    return {
        {"typeCode", QStringLiteral("typeCode 参数不能为空")},
        {"latitude", QStringLiteral("latitude 参数不能为空")},
        {"longitude", QStringLiteral("longitude 参数不能为空")},
    };
}
