/*
 * Requires vizoId and pageNum; vizoCommentId is left out because the first page has none.
 */
#include "services/camera/VRTInterfaceArgumentsVizoComments.h"

QList<VRTInterfaceArgumentsBase::RequiredArgument> VRTInterfaceArgumentsVizoComments::requiredArguments() const
{
    return {
        {"vizoId", QStringLiteral("vizoId 参数不能为空")},
        {"pageNum", QStringLiteral("pageNum 参数不能为空")},
    };
}
