/*
 * Requires only cityCode and renames three of the four properties: cityCode to cityId,
 * districtCode to countyId and keywords to puName.
 */
#include "services/camera/VRTInterfaceArgumentsPanvizorList.h"

platform::KeyMap VRTInterfaceArgumentsPanvizorList::JSONKeyPathsByPropertyKey()
{
    return {
        {QStringLiteral("cityCode"), QStringLiteral("cityId")},
        {QStringLiteral("districtCode"), QStringLiteral("countyId")},
        {QStringLiteral("keywords"), QStringLiteral("puName")},
    };
}

QList<VRTInterfaceArgumentsBase::RequiredArgument> VRTInterfaceArgumentsPanvizorList::requiredArguments() const
{
    return {
        {"cityCode", QStringLiteral("cityCode 参数不能为空")},
    };
}
