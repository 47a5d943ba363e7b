/*
 * Maps cityCode to the JSON key cityId, its only rename.
 */
#include "services/camera/VRTInterfaceArgumentsVizoNewImage.h"

platform::KeyMap VRTInterfaceArgumentsVizoNewImage::JSONKeyPathsByPropertyKey()
{
    return {
        {QStringLiteral("cityCode"), QStringLiteral("cityId")},
    };
}
