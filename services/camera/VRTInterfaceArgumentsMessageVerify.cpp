/*
 * Gives telephoneNum the wire key mobile and lists it as required, so a null or empty number fails
 * validation.
 */
#include "services/camera/VRTInterfaceArgumentsMessageVerify.h"

platform::KeyMap VRTInterfaceArgumentsMessageVerify::JSONKeyPathsByPropertyKey()
{
    return {
        {QStringLiteral("telephoneNum"), QStringLiteral("mobile")},
    };
}

QList<VRTInterfaceArgumentsBase::RequiredArgument> VRTInterfaceArgumentsMessageVerify::requiredArguments() const
{
    return {
        {"telephoneNum", QStringLiteral("telephoneNum 参数不能为空")},
    };
}
