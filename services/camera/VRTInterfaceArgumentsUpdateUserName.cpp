/*
 * Sends theNewName under the key newName and lists what a rename needs.
 */
#include "services/camera/VRTInterfaceArgumentsUpdateUserName.h"

platform::KeyMap VRTInterfaceArgumentsUpdateUserName::JSONKeyPathsByPropertyKey()
{
    return {
        {QStringLiteral("theNewName"), QStringLiteral("newName")},
    };
}

QList<VRTInterfaceArgumentsBase::RequiredArgument> VRTInterfaceArgumentsUpdateUserName::requiredArguments() const
{
    // Names must match the Q_PROPERTY names; the messages are shown in Chinese.
    return {
        {"telephoneNum", QStringLiteral("telephoneNum 参数不能为空")},
        {"theNewName", QStringLiteral("theNewName 参数不能为空")},
    };
}
