/*
 * Registers the home page item and maps its properties to the keys of the home page answer.
 */
#include "services/platformserver/ZRHomePageAppItem.h"

#include "platform/RecordRegistry.h"

CITYMEDIA_REGISTER_RECORD(ZRHomePageAppItem)

platform::KeyMap ZRHomePageAppItem::JSONKeyPathsByPropertyKey()
{
    // The left side names a property and the right side an answer key. Spelling must match
    // exactly: the keys mix styles, with menuPid beside menu_id, and the native class and external
    // link come from the ios_ keys.
    return {
        {QStringLiteral("identifier"), QStringLiteral("menu_id")},
        {QStringLiteral("parentIdentifier"), QStringLiteral("menuPid")},
        {QStringLiteral("name"), QStringLiteral("menu_name")},
        {QStringLiteral("menuType"), QStringLiteral("menu_type")},
        {QStringLiteral("iconURLString"), QStringLiteral("icon")},
        {QStringLiteral("v6IconURLString"), QStringLiteral("v6_icon")},
        {QStringLiteral("nativeAppClassName"), QStringLiteral("ios_clsname")},
        {QStringLiteral("externalAppOpenURLString"), QStringLiteral("ios_pkgname")},
        {QStringLiteral("wapAppURLString"), QStringLiteral("url")},
        {QStringLiteral("needLogin"), QStringLiteral("must_login")},
    };
}
