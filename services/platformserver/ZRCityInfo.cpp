/*
 * Registers the city record and maps its properties to the keys of the city list.
 */
#include "services/platformserver/ZRCityInfo.h"

#include "platform/RecordRegistry.h"

CITYMEDIA_REGISTER_RECORD(ZRCityInfo)

platform::KeyMap ZRCityInfo::JSONKeyPathsByPropertyKey()
{
    // sortOrder, cityQuanPin and cityJianPin have no entry, so this map gives no other key for
    // them.
    return {
        {QStringLiteral("cityCode"), QStringLiteral("city_code")},
        {QStringLiteral("cityName"), QStringLiteral("city_name")},
        {QStringLiteral("isBuilding"), QStringLiteral("is_build")},
        {QStringLiteral("cityServerUrl"), QStringLiteral("server_url")},
        {QStringLiteral("extraInfo"), QStringLiteral("alter_msg")},
        {QStringLiteral("cityOrder"), QStringLiteral("city_order")},
        {QStringLiteral("cityStyle"), QStringLiteral("city_style")},
    };
}
