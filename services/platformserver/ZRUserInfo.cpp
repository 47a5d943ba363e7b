/*
 * Tells the record layer how user fields differ from their JSON and archive form, and decides
 * whether a decoded record names anybody.
 */
#include "services/platformserver/ZRUserInfo.h"

#include "base/GWImageService.h"
#include "platform/RecordRegistry.h"

CITYMEDIA_REGISTER_RECORD(ZRUserInfo)

platform::KeyMap ZRUserInfo::JSONKeyPathsByPropertyKey()
{
    return {{QStringLiteral("score"), QStringLiteral("real_points")}};
}

platform::ValueTransformer ZRUserInfo::iconUrlJSONTransformer()
{
    return platform::ValueTransformer::reversible(&GWImageService::absoluteURLStringWithPath);
}

platform::TransformerMap ZRUserInfo::JSONTransformers()
{
    return {{QStringLiteral("iconUrl"), iconUrlJSONTransformer()}};
}

platform::KeyMap ZRUserInfo::archiveKeysByPropertyKey()
{
    return {{QStringLiteral("password"), QString()}};
}

bool ZRUserInfo::namesUser() const
{
    // One identifier is enough. Blank texts are trimmed away, and a userId of 0 or one that is no
    // number converts to 0, so mobile " ", userId "0" and an empty id give false.
    return !mobile.trimmed().isEmpty() || userId.toLongLong() != 0 || !id.trimmed().isEmpty();
}
