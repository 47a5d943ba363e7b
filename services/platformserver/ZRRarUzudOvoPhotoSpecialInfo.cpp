/*
 * Registers the photo topic record and names the converter that makes its imageUrl absolute; no
 * other field has one here.
 */
#include "services/platformserver/ZRRarUzudOvoPhotoSpecialInfo.h"

#include "platform/RecordRegistry.h"
#include "services/platformserver/GWImageURLTransformer.h"

CITYMEDIA_REGISTER_RECORD(ZRRarUzudOvoPhotoSpecialInfo)

platform::TransformerMap ZRRarUzudOvoPhotoSpecialInfo::JSONTransformers()
{
    return {{QStringLiteral("imageUrl"), GWImageURLTransformer::absoluteURLTransformer()}};
}
