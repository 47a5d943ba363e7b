/*
 * Maps the cityCode property to the JSON name cityId.
 */
#include "services/VRTInterfaceArgumentsVizoNewImage.h"


platform::KeyMap VRTInterfaceArgumentsVizoNewImage::JSONKeyPathsByPropertyKey()
{
    return {
        {QStringLiteral("cityCode"), QStringLiteral("cityId")},
    };
}
