/*
 * Registers the province record and maps its cityList property to the key "cities".
 */
#include "services/platformserver/ZRProvinceInfo.h"

#include "platform/RecordRegistry.h"

CITYMEDIA_REGISTER_RECORD(ZRProvinceInfo)

platform::KeyMap ZRProvinceInfo::JSONKeyPathsByPropertyKey()
{
    return {{QStringLiteral("cityList"), QStringLiteral("cities")}};
}
