/*
 * Sends cityCode as cityId and makes it required; typeCode is neither renamed nor checked, so it
 * may go out empty.
 */
#include "services/camera/VRTInterfaceArgumentsHotCityBannerInfo.h"

platform::KeyMap VRTInterfaceArgumentsHotCityBannerInfo::JSONKeyPathsByPropertyKey()
{
    return {
        {QStringLiteral("cityCode"), QStringLiteral("cityId")},
    };
}

QList<VRTInterfaceArgumentsBase::RequiredArgument> VRTInterfaceArgumentsHotCityBannerInfo::requiredArguments() const
{
    return {
        {"cityCode", QStringLiteral("cityCode 参数不能为空")},
    };
}
