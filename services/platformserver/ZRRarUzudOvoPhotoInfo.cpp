/*
 * Registers the photo record, names the converters for its three address fields and decides when
 * two records mean the same photo.
 */
#include "services/platformserver/ZRRarUzudOvoPhotoInfo.h"

#include "platform/RecordRegistry.h"
#include "services/platformserver/GWImageURLTransformer.h"

CITYMEDIA_REGISTER_RECORD(ZRRarUzudOvoPhotoInfo)

platform::TransformerMap ZRRarUzudOvoPhotoInfo::JSONTransformers()
{
    const platform::ValueTransformer absolute = GWImageURLTransformer::absoluteURLTransformer();
    return {
        {QStringLiteral("link"), absolute},
        {QStringLiteral("photoUrl"), absolute},
        {QStringLiteral("thumbnail"), absolute},
    };
}

bool ZRRarUzudOvoPhotoInfo::isEqualToPhotoInfo(const ZRRarUzudOvoPhotoInfo& other) const
{
    // Two null strings compare equal in Qt, so without the null tests two records lacking a guid
    // would match.
    return !guid.isNull() && !other.guid.isNull() && guid == other.guid;
}
