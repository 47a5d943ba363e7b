/*
 * Registers the weather record and maps five of its properties to the server's keys; bigIcon and
 * temperatureContrast have no entry in the map.
 */
#include "services/platformserver/ZRWeatherInfo.h"

#include "platform/RecordRegistry.h"

CITYMEDIA_REGISTER_RECORD(ZRWeatherInfo)

platform::KeyMap ZRWeatherInfo::JSONKeyPathsByPropertyKey()
{
    return {
        {QStringLiteral("low"), QStringLiteral("lowt")},          {QStringLiteral("hight"), QStringLiteral("higt")},
        {QStringLiteral("smallIcon"), QStringLiteral("wd_icon")}, {QStringLiteral("condition"), QStringLiteral("wd")},
        {QStringLiteral("dayOfWeek"), QStringLiteral("url")},
    };
}
