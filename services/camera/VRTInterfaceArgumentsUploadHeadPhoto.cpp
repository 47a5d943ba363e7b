/*
 * Lists the phone number and the picture as required, each with its own message.
 */
#include "services/camera/VRTInterfaceArgumentsUploadHeadPhoto.h"

QList<VRTInterfaceArgumentsBase::RequiredArgument> VRTInterfaceArgumentsUploadHeadPhoto::requiredArguments() const
{
    return {
        {"telephoneNum", QStringLiteral("telephoneNum 参数不能为空")},
        {"avatarImageData", QStringLiteral("avatarImageData 参数不能为空，需要传图片的内容")},
    };
}
