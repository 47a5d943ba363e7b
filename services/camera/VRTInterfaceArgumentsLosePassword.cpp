/*
 * Requires telephoneNum and sends it as mobile; the error message names the property, not the wire
 * key.
 */
#include "services/camera/VRTInterfaceArgumentsLosePassword.h"

platform::KeyMap VRTInterfaceArgumentsLosePassword::JSONKeyPathsByPropertyKey()
{
    return {
        {QStringLiteral("telephoneNum"), QStringLiteral("mobile")},
    };
}

QList<VRTInterfaceArgumentsBase::RequiredArgument> VRTInterfaceArgumentsLosePassword::requiredArguments() const
{
    return {
        {"telephoneNum", QStringLiteral("telephoneNum 参数不能为空")},
    };
}
