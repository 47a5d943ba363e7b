/*
 * Registers the photo record and assigns the absolute-URL transformer to its imageUrl property for
 * JSON mapping.
 */
#include "services/ZRRarUzudOvoPhotoSpecialInfo.h"

#include "platform/RecordRegistry.h"
#include "services/GWImageURLTransformer.h"

CITYMEDIA_REGISTER_RECORD(ZRRarUzudOvoPhotoSpecialInfo)

platform::TransformerMap ZRRarUzudOvoPhotoSpecialInfo::JSONTransformers()
{
    return {{QStringLiteral("imageUrl"), GWImageURLTransformer::absoluteURLTransformer()}};
}
