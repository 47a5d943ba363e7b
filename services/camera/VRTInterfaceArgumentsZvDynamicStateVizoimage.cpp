/*
 * Requires both the camera and the day, so neither can be left out of a snapshot request.
 */
#include "services/camera/VRTInterfaceArgumentsZvDynamicStateVizoimage.h"

QList<VRTInterfaceArgumentsBase::RequiredArgument> VRTInterfaceArgumentsZvDynamicStateVizoimage::requiredArguments()
    const
{
    return {
        {"vizoId", QStringLiteral("vizoId 参数不能为空")},
        {"imgDate", QStringLiteral("imgDate 参数不能为空")},
    };
}
