/*
 * Makes keyword required, so a search with an empty text fails validation.
 */
#include "services/camera/VRTInterfaceArgumentsSearchScenesByKeyword.h"

QList<VRTInterfaceArgumentsBase::RequiredArgument> VRTInterfaceArgumentsSearchScenesByKeyword::requiredArguments() const
{
    return {
        {"keyword", QStringLiteral("keyword 参数不能为空")},
    };
}
