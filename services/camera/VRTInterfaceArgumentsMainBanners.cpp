/*
 * Requires cityCode, sent as cityId; sysType and bannerNum are optional and go out under their own
 * names.
 */
#include "services/camera/VRTInterfaceArgumentsMainBanners.h"

platform::KeyMap VRTInterfaceArgumentsMainBanners::JSONKeyPathsByPropertyKey()
{
    return {
        {QStringLiteral("cityCode"), QStringLiteral("cityId")},
    };
}

QList<VRTInterfaceArgumentsBase::RequiredArgument> VRTInterfaceArgumentsMainBanners::requiredArguments() const
{
    return {
        {"cityCode", QStringLiteral("cityCode 参数不能为空")},
    };
}
