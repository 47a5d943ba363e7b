/*
 * Maps two login properties to their JSON keys and lists the three required ones.
 */
#include "services/camera/VRTInterfaceArgumentsUserLogin.h"

platform::KeyMap VRTInterfaceArgumentsUserLogin::JSONKeyPathsByPropertyKey()
{
    // apiVersion and apiversion differ only in case, yet are different JSON keys; password has no
    // entry.
    return {
        {QStringLiteral("telephoneNum"), QStringLiteral("mobile")},
        {QStringLiteral("apiVersion"), QStringLiteral("apiversion")},
    };
}

QList<VRTInterfaceArgumentsBase::RequiredArgument> VRTInterfaceArgumentsUserLogin::requiredArguments() const
{
    return {
        {"telephoneNum", QStringLiteral("telephoneNum 参数不能为空")},
        {"password", QStringLiteral("password 参数不能为空")},
        {"apiVersion", QStringLiteral("apiVersion 参数不能为空")},
    };
}
