/*
 * Lists the three texts a play report must have; the status fields and the others are not on it.
 */
#include "services/camera/VRTInterfaceArgumentsVizoPlayCallBack.h"

QList<VRTInterfaceArgumentsBase::RequiredArgument> VRTInterfaceArgumentsVizoPlayCallBack::requiredArguments() const
{
    return {
        {"vizoId", QStringLiteral("vizoId 参数不能为空")},
        {"timestampId", QStringLiteral("timestanpId 参数不能为空")},
        {"playLongTime", QStringLiteral("playLongTime 参数不能为空")},
    };
}
