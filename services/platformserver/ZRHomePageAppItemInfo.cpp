/*
 * Registers the wide item record and maps its properties to answer keys, whose spelling is
 * irregular and must be kept as it stands.
 */
#include "services/platformserver/ZRHomePageAppItemInfo.h"

#include "platform/RecordRegistry.h"

CITYMEDIA_REGISTER_RECORD(ZRHomePageAppItemInfo)

platform::KeyMap ZRHomePageAppItemInfo::JSONKeyPathsByPropertyKey()
{
    // Here the id key is menu_Id with a capital I, while ZRHomePageAppItem uses menu_id. The key
    // icon fills v7ItemImageURL and v6Icon fills itemImage, so the two pictures must not be
    // swapped. The key isEightShow goes to the text property isEightShowString, although a bool
    // property bears the key's own name.
    return {
        {QStringLiteral("itemId"), QStringLiteral("menu_Id")},
        {QStringLiteral("v7ItemImageURL"), QStringLiteral("icon")},
        {QStringLiteral("itemName"), QStringLiteral("menu_name")},
        {QStringLiteral("itemImage"), QStringLiteral("v6Icon")},
        {QStringLiteral("itemDesc"), QStringLiteral("menu_desc")},
        {QStringLiteral("schemeName"), QStringLiteral("ios_clsname")},
        {QStringLiteral("schemeUrl"), QStringLiteral("ios_pkgname")},
        {QStringLiteral("iosDownUrl"), QStringLiteral("ios_app_url")},
        {QStringLiteral("wapUrl"), QStringLiteral("url")},
        {QStringLiteral("commonUseIds"), QStringLiteral("commen_useid")},
        {QStringLiteral("map"), QStringLiteral("par_map_string")},
        {QStringLiteral("appCatalog"), QStringLiteral("app_catalog")},
        {QStringLiteral("isMustLogin"), QStringLiteral("must_login")},
        {QStringLiteral("menuType"), QStringLiteral("menu_type")},
        {QStringLiteral("appSizeString"), QStringLiteral("app_size")},
        {QStringLiteral("isEightShowString"), QStringLiteral("isEightShow")},
        {QStringLiteral("itemParentId"), QStringLiteral("menuPid")},
        {QStringLiteral("menuVer"), QStringLiteral("menu_ver")},
    };
}
