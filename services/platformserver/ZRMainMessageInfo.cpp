/*
 * Registers the advert message and resolves its two picture paths at different moments: imgUrl
 * through a transformer, the banner picture on request.
 */
#include "services/platformserver/ZRMainMessageInfo.h"

#include "base/GWImageService.h"
#include "platform/RecordRegistry.h"
#include "services/platformserver/GWImageURLTransformer.h"

CITYMEDIA_REGISTER_RECORD(ZRMainMessageInfo)

platform::TransformerMap ZRMainMessageInfo::JSONTransformers()
{
    return {{QStringLiteral("imgUrl"), GWImageURLTransformer::absoluteURLTransformer()}};
}

QString ZRMainMessageInfo::commonInfoImageURLString() const
{
    // The field itself keeps the received path; only the returned string is made absolute.
    return GWImageService::absoluteURLStringWithPath(v6_ios_img_url);
}
