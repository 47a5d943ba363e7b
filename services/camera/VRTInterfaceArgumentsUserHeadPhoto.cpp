/*
 * Maps telephoneNum to telePhoneNum and requires it. JSON keys are case-sensitive, so the capital
 * P matters.
 */
#include "services/camera/VRTInterfaceArgumentsUserHeadPhoto.h"

platform::KeyMap VRTInterfaceArgumentsUserHeadPhoto::JSONKeyPathsByPropertyKey()
{
    return {
        {QStringLiteral("telephoneNum"), QStringLiteral("telePhoneNum")},
    };
}

QList<VRTInterfaceArgumentsBase::RequiredArgument> VRTInterfaceArgumentsUserHeadPhoto::requiredArguments() const
{
    return {
        {"telephoneNum", QStringLiteral("telephoneNum 参数不能为空")},
    };
}
