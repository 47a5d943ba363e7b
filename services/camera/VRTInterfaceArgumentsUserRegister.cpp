/*
 * Maps three registration properties to their JSON keys and lists the four that are required.
 */
#include "services/camera/VRTInterfaceArgumentsUserRegister.h"

platform::KeyMap VRTInterfaceArgumentsUserRegister::JSONKeyPathsByPropertyKey()
{
    // telephonCode is spelled this way in the property, the map and the required list, so a rename
    // must change them together.
    return {
        {QStringLiteral("telephoneNum"), QStringLiteral("mobile")},
        {QStringLiteral("apiVersion"), QStringLiteral("apiversion")},
        {QStringLiteral("telephonCode"), QStringLiteral("code")},
    };
}

QList<VRTInterfaceArgumentsBase::RequiredArgument> VRTInterfaceArgumentsUserRegister::requiredArguments() const
{
    return {
        {"telephoneNum", QStringLiteral("telephoneNum 参数不能为空")},
        {"password", QStringLiteral("password 参数不能为空")},
        {"apiVersion", QStringLiteral("apiVersion 参数不能为空")},
        {"telephonCode", QStringLiteral("telephonCode 参数不能为空")},
    };
}
