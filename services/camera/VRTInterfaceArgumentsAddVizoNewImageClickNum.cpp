/*
 * Makes vizoImgId a required argument, so validation fails while it is null or empty.
 */
#include "services/camera/VRTInterfaceArgumentsAddVizoNewImageClickNum.h"

QList<VRTInterfaceArgumentsBase::RequiredArgument> VRTInterfaceArgumentsAddVizoNewImageClickNum::requiredArguments()
    const
{
    return {
        {"vizoImgId", QStringLiteral("vizoImgId 参数不能为空")},
    };
}
