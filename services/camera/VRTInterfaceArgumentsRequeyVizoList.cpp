/*
 * Requires name, password and cityCode, checked in that order, and sends name as username.
 */
#include "services/camera/VRTInterfaceArgumentsRequeyVizoList.h"

// cityCode maps to areaCode here, while records such as VRTInterfaceArgumentsPanvizorList send
// theirs as cityId.
platform::KeyMap VRTInterfaceArgumentsRequeyVizoList::JSONKeyPathsByPropertyKey()
{
    return {
        {QStringLiteral("name"), QStringLiteral("username")},
        {QStringLiteral("cityCode"), QStringLiteral("areaCode")},
    };
}

QList<VRTInterfaceArgumentsBase::RequiredArgument> VRTInterfaceArgumentsRequeyVizoList::requiredArguments() const
{
    return {
        {"name", QStringLiteral("name 参数不能为空")},
        {"password", QStringLiteral("password 参数不能为空")},
        {"cityCode", QStringLiteral("cityCode 参数不能为空")},
    };
}
