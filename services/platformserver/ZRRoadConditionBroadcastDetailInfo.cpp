/*
 * Extends the mapping of the basic report with the fields of the detail and registers the record.
 * The key map renames the properties, and the transformer turns the photo paths into full
 * addresses.
 */
#include "services/platformserver/ZRRoadConditionBroadcastDetailInfo.h"

#include "base/GWImageService.h"
#include "platform/RecordRegistry.h"

#include <QJsonArray>

CITYMEDIA_REGISTER_RECORD(ZRRoadConditionBroadcastDetailInfo)

platform::KeyMap ZRRoadConditionBroadcastDetailInfo::JSONKeyPathsByPropertyKey()
{
    // Starting from the base map keeps the inherited renames such as "id" to identifier; a fresh
    // map would lose them.
    platform::KeyMap keys = ZRRoadConditionBroadcastInfo::JSONKeyPathsByPropertyKey();
    keys.insert(QStringLiteral("updateTime"), QStringLiteral("update_time"));
    keys.insert(QStringLiteral("praiseCount"), QStringLiteral("praise_num"));
    keys.insert(QStringLiteral("pictureURLStrings"), QStringLiteral("pic_uri"));
    return keys;
}

platform::ValueTransformer ZRRoadConditionBroadcastDetailInfo::pictureURLStringsJSONTransformer()
{
    platform::ValueTransformer transformer;
    transformer.fromJson = [](const QJsonValue& value) -> QVariant {
        // A value that is no array gives an invalid QVariant, whereas an empty array gives an
        // empty list.
        if (!value.isArray())
            return {};
        QStringList addresses;
        for (const QJsonValue& path : value.toArray())
            addresses.append(GWImageService::absoluteURLStringWithPath(path.toString()));
        return addresses;
    };
    return transformer;
}

platform::TransformerMap ZRRoadConditionBroadcastDetailInfo::JSONTransformers()
{
    // The transformer is filed under the property name, not under the JSON key "pic_uri".
    return {{QStringLiteral("pictureURLStrings"), pictureURLStringsJSONTransformer()}};
}
