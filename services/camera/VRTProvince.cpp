/*
 * Registers the province record and maps its properties to JSON keys, most of which carry a
 * province prefix.
 */
#include "services/camera/VRTProvince.h"

#include "platform/RecordRegistry.h"

CITYMEDIA_REGISTER_RECORD(VRTProvince)

platform::KeyMap VRTProvince::JSONKeyPathsByPropertyKey()
{
    // isZXS has no entry; the two lists come from cities and buildCities.
    return {
        {QStringLiteral("name"), QStringLiteral("provinceName")},
        {QStringLiteral("jianPin"), QStringLiteral("provinceJianPin")},
        {QStringLiteral("quanPin"), QStringLiteral("provinceQuanPin")},
        {QStringLiteral("citiesInfoList"), QStringLiteral("cities")},
        {QStringLiteral("buildCitiesInfoList"), QStringLiteral("buildCities")},
    };
}
