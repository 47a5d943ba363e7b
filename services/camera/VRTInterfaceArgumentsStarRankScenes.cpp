/*
 * Requires typeCode and sends starRankType as starRank; an int has no missing state, so listing it
 * as required would check nothing.
 */
#include "services/camera/VRTInterfaceArgumentsStarRankScenes.h"

platform::KeyMap VRTInterfaceArgumentsStarRankScenes::JSONKeyPathsByPropertyKey()
{
    return {
        {QStringLiteral("starRankType"), QStringLiteral("starRank")},
    };
}

QList<VRTInterfaceArgumentsBase::RequiredArgument> VRTInterfaceArgumentsStarRankScenes::requiredArguments() const
{
    return {
        {"typeCode", QStringLiteral("typeCode 参数不能为空")},
    };
}
