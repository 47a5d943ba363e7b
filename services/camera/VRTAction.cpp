/*
 * Renames three JSON keys for the scenery record and builds its camera list from the nested array.
 */
#include "services/camera/VRTAction.h"

#include "platform/RecordMapper.h"
#include "platform/RecordRegistry.h"

CITYMEDIA_REGISTER_RECORD(VRTAction)

platform::KeyMap VRTAction::JSONKeyPathsByPropertyKey()
{
    return {
        {QStringLiteral("cityCode"), QStringLiteral("cityId")},
        {QStringLiteral("countryCode"), QStringLiteral("countryId")},
        {QStringLiteral("panvizorList"), QStringLiteral("vizos")},
    };
}

bool VRTAction::setJSONValue(VRTAction& action, const QString& key, const QJsonValue& value)
{
    if (key != QLatin1String("vizos"))
        return false;
    // An empty array still sets a list, null clears it, and any other kind, such as text, leaves
    // the present list alone.
    if (value.isArray())
        action.panvizorList = platform::RecordMapper::listFromJson<VRTPanvizor>(value);
    else if (value.isNull())
        action.panvizorList.reset();
    return true;
}
