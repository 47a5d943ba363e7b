/*
 * Maps the "area"-prefixed JSON keys to short property names and gives a null area type its own
 * value.
 */
#include "services/camera/VRTArea.h"

#include "platform/RecordRegistry.h"

CITYMEDIA_REGISTER_RECORD(VRTArea)

platform::KeyMap VRTArea::JSONKeyPathsByPropertyKey()
{
    return {
        {QStringLiteral("code"), QStringLiteral("areaCode")},
        {QStringLiteral("name"), QStringLiteral("areaName")},
        {QStringLiteral("order"), QStringLiteral("areaOrder")},
        {QStringLiteral("type"), QStringLiteral("areaType")},
    };
}

bool VRTArea::setJSONValue(VRTArea& area, const QString& key, const QJsonValue& value)
{
    // The key is the JSON name, not "type"; false leaves non-null values to the mapper.
    if (key != QLatin1String("areaType") || !value.isNull())
        return false;
    area.type = -1;
    return true;
}
