/*
 * Turns the splash answer into a record. The key map points imagesURL at the JSON key "splash",
 * and the transformer, filed under the same property name, makes that array a list of absolute
 * addresses. playTime has no entry in either map.
 */
#include "services/platformserver/ZRSplashImagesInfo.h"

#include "base/GWImageService.h"
#include "platform/RecordRegistry.h"

#include <QJsonArray>
#include <QJsonObject>

CITYMEDIA_REGISTER_RECORD(ZRSplashImagesInfo)

platform::KeyMap ZRSplashImagesInfo::JSONKeyPathsByPropertyKey()
{
    return {{QStringLiteral("imagesURL"), QStringLiteral("splash")}};
}

platform::TransformerMap ZRSplashImagesInfo::JSONTransformers()
{
    platform::ValueTransformer images;
    // An array of objects whose "url" is a server path; nothing goes back to JSON.
    images.fromJson = [](const QJsonValue& json) -> QVariant {
        QStringList urls;
        // A value that is not an array gives an empty list, because toArray() then returns an
        // empty array.
        for (const QJsonValue& element : json.toArray()) {
            const QJsonValue url = element.toObject().value(QStringLiteral("url"));
            // Elements without a text "url" are skipped, so the list can be shorter than the
            // array: {"url": "a"}, {"url": 5} and 3 give one address.
            if (url.isString())
                urls.append(GWImageService::absoluteURLStringWithPath(url.toString()));
        }
        return urls;
    };
    images.toJson = [](const QVariant&) { return QJsonValue(QJsonValue::Null); };
    return {{QStringLiteral("imagesURL"), images}};
}
