/*
 * Makes a transformer that turns a JSON text into an absolute address and other JSON, null
 * included, into an invalid QVariant.
 */
#include "services/platformserver/GWImageURLTransformer.h"

#include "base/GWImageService.h"

platform::ValueTransformer GWImageURLTransformer::absoluteURLTransformer()
{
    platform::ValueTransformer transformer;
    transformer.fromJson = [](const QJsonValue& json) -> QVariant {
        return json.isString() ? QVariant(GWImageService::absoluteURLStringWithPath(json.toString())) : QVariant();
    };
    return transformer;
}
