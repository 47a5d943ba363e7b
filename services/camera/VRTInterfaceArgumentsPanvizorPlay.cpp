/*
 * Requires vizoId and gives apiversion a default ahead of the base's checks.
 */
#include "services/camera/VRTInterfaceArgumentsPanvizorPlay.h"

QList<VRTInterfaceArgumentsBase::RequiredArgument> VRTInterfaceArgumentsPanvizorPlay::requiredArguments() const
{
    return {
        {"vizoId", QStringLiteral("vizoId 参数不能为空")},
    };
}

bool VRTInterfaceArgumentsPanvizorPlay::validate(platform::Error* error)
{
    // Left unset, the variant would be listed with an empty value instead of 0.
    if (!apiversion.isValid())
        apiversion = 0;
    return VRTInterfaceArgumentsBase::validate(error);
}
