/*
 * Requires commentTypeCode and sends it as dicTypeCode; the required list uses the property name,
 * because the base looks the property up by it.
 */
#include "services/camera/VRTInterfaceArgumentsCommentSysDictionary.h"

platform::KeyMap VRTInterfaceArgumentsCommentSysDictionary::JSONKeyPathsByPropertyKey()
{
    return {
        {QStringLiteral("commentTypeCode"), QStringLiteral("dicTypeCode")},
    };
}

QList<VRTInterfaceArgumentsBase::RequiredArgument> VRTInterfaceArgumentsCommentSysDictionary::requiredArguments() const
{
    return {
        {"commentTypeCode", QStringLiteral("commentTypeCode 参数不能为空")},
    };
}
