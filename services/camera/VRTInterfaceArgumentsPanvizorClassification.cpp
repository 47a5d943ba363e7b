/*
 * Sends cityCode as cityId and countyCode as countyId. Only the city is required; countyCode and
 * typeCode may stay empty and are listed all the same.
 */
#include "services/camera/VRTInterfaceArgumentsPanvizorClassification.h"

platform::KeyMap VRTInterfaceArgumentsPanvizorClassification::JSONKeyPathsByPropertyKey()
{
    return {
        {QStringLiteral("cityCode"), QStringLiteral("cityId")},
        {QStringLiteral("countyCode"), QStringLiteral("countyId")},
    };
}

QList<VRTInterfaceArgumentsBase::RequiredArgument> VRTInterfaceArgumentsPanvizorClassification::requiredArguments()
    const
{
    return {
        {"cityCode", QStringLiteral("cityCode 参数不能为空")},
    };
}
