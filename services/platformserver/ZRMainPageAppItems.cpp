/*
 * Registers the main-page record and gives the table that ties each of its properties to the
 * server's key. The left names must match the Q_PROPERTY names in the header, so a rename there
 * has to be made here too.
 */
#include "services/platformserver/ZRMainPageAppItems.h"

#include "platform/RecordRegistry.h"

CITYMEDIA_REGISTER_RECORD(ZRMainPageAppItems)

platform::KeyMap ZRMainPageAppItems::JSONKeyPathsByPropertyKey()
{
    // For example, a "menuVer" in the answer fills menuVersion, and "levelOneMenuListInfo" fills
    // firstLevelAppItems.
    return {
        {QStringLiteral("cityCode"), QStringLiteral("city_code")},
        {QStringLiteral("cityName"), QStringLiteral("city_name")},
        {QStringLiteral("provinceCode"), QStringLiteral("province")},
        {QStringLiteral("provinceName"), QStringLiteral("province_name")},
        {QStringLiteral("menuVersion"), QStringLiteral("menuVer")},
        {QStringLiteral("vashCityCode"), QStringLiteral("vash_code")},
        {QStringLiteral("vashAdvertisementDuration"), QStringLiteral("vash_duration")},
        {QStringLiteral("vashAdvertisementImageURLString"), QStringLiteral("vash_image")},
        {QStringLiteral("firstLevelAppItems"), QStringLiteral("levelOneMenuListInfo")},
        {QStringLiteral("commonUseAppItems"), QStringLiteral("commonUse")},
        {QStringLiteral("recommendAppItems"), QStringLiteral("recommend")},
    };
}
