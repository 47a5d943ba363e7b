/*
 * Supplies the wire keys and the required list that the base class reads when it validates the
 * record and lists its fields.
 */
#include "services/camera/VRTInterfaceArgumentsAddVizoComment.h"

// vizoId and phoneNum have no entry and go out under their own names.
platform::KeyMap VRTInterfaceArgumentsAddVizoComment::JSONKeyPathsByPropertyKey()
{
    return {
        {QStringLiteral("nickName"), QStringLiteral("nickname")},
        {QStringLiteral("commentContent"), QStringLiteral("content")},
    };
}

// Checked top down: with both vizoId and nickName empty, the vizoId message is reported.
QList<VRTInterfaceArgumentsBase::RequiredArgument> VRTInterfaceArgumentsAddVizoComment::requiredArguments() const
{
    return {
        {"vizoId", QStringLiteral("vizoId 参数不能为空")},
        {"phoneNum", QStringLiteral("phoneNum 参数不能为空")},
        {"nickName", QStringLiteral("nickName 参数不能为空")},
        {"commentContent", QStringLiteral("commentContent 参数不能为空")},
    };
}
