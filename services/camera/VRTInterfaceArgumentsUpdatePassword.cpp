/*
 * Names the one JSON key that differs from its property and the properties a password change must
 * have.
 */
#include "services/camera/VRTInterfaceArgumentsUpdatePassword.h"

platform::KeyMap VRTInterfaceArgumentsUpdatePassword::JSONKeyPathsByPropertyKey()
{
    return {
        {QStringLiteral("theNewPassword"), QStringLiteral("newPassword")},
    };
}

QList<VRTInterfaceArgumentsBase::RequiredArgument> VRTInterfaceArgumentsUpdatePassword::requiredArguments() const
{
    // Plain strings, so the compiler misses a renamed property.
    return {
        {"telephoneNum", QStringLiteral("telephoneNum 参数不能为空")},
        {"oldPassword", QStringLiteral("oldPassword 参数不能为空")},
        {"theNewPassword", QStringLiteral("theNewPassword 参数不能为空")},
    };
}
