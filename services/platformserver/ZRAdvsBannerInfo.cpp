/*
 * Registers the advert record and supplies the transformer for its one converted field, ios_pic.
 */
#include "services/platformserver/ZRAdvsBannerInfo.h"

#include "base/GWImageService.h"
#include "platform/RecordRegistry.h"

CITYMEDIA_REGISTER_RECORD(ZRAdvsBannerInfo)

platform::TransformerMap ZRAdvsBannerInfo::JSONTransformers()
{
    platform::ValueTransformer picture;
    // A picture that is missing or not a text gives an invalid variant.
    picture.fromJson = [](const QJsonValue& json) -> QVariant {
        return json.isString() ? QVariant(GWImageService::absoluteURLStringWithPath(json.toString())) : QVariant();
    };
    return {{QStringLiteral("ios_pic"), picture}};
}
