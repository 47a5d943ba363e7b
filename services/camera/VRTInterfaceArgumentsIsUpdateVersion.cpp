/*
 * Requires both texts, nowVersion before osType, and shortens the first one's wire key to nowVer;
 * osType keeps its own name.
 */
#include "services/camera/VRTInterfaceArgumentsIsUpdateVersion.h"

platform::KeyMap VRTInterfaceArgumentsIsUpdateVersion::JSONKeyPathsByPropertyKey()
{
    return {
        {QStringLiteral("nowVersion"), QStringLiteral("nowVer")},
    };
}

QList<VRTInterfaceArgumentsBase::RequiredArgument> VRTInterfaceArgumentsIsUpdateVersion::requiredArguments() const
{
    return {
        {"nowVersion", QStringLiteral("nowVersion 参数不能为空")},
        {"osType", QStringLiteral("osType 参数不能为空")},
    };
}
