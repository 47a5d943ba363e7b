/*
 * Ties the properties to their JSON keys: name, key and url gain a wap prefix, while
 * dynamicWapUrlId maps to vashDynamicWapurlId, with a small u in url.
 */
#include "services/camera/VRTDynamicWapUrl.h"

#include "platform/RecordRegistry.h"

CITYMEDIA_REGISTER_RECORD(VRTDynamicWapUrl)

platform::KeyMap VRTDynamicWapUrl::JSONKeyPathsByPropertyKey()
{
    return {
        {QStringLiteral("dynamicWapUrlId"), QStringLiteral("vashDynamicWapurlId")},
        {QStringLiteral("name"), QStringLiteral("wapName")},
        {QStringLiteral("key"), QStringLiteral("wapKey")},
        {QStringLiteral("url"), QStringLiteral("wapUrl")},
    };
}
