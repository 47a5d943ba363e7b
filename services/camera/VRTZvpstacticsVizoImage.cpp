/*
 * Registers the snapshot record and maps two property names, for example imageUrl to the JSON key
 * imgUrl.
 */
#include "services/camera/VRTZvpstacticsVizoImage.h"

#include "platform/RecordRegistry.h"

CITYMEDIA_REGISTER_RECORD(VRTZvpstacticsVizoImage)

platform::KeyMap VRTZvpstacticsVizoImage::JSONKeyPathsByPropertyKey()
{
    return {
        {QStringLiteral("tacticsVizoImageId"), QStringLiteral("tacticsvizoimgId")},
        {QStringLiteral("imageUrl"), QStringLiteral("imgUrl")},
    };
}
