/*
 * Registers the update record and maps its three properties to the snake-case keys of the update
 * check's answer.
 */
#include "services/platformserver/ZRCheckUpdateInfo.h"

#include "platform/RecordRegistry.h"

CITYMEDIA_REGISTER_RECORD(ZRCheckUpdateInfo)

platform::KeyMap ZRCheckUpdateInfo::JSONKeyPathsByPropertyKey()
{
    return {
        {QStringLiteral("downloadURL"), QStringLiteral("download_url")},
        {QStringLiteral("updateDescription"), QStringLiteral("update_desc")},
        {QStringLiteral("versionName"), QStringLiteral("version_name")},
    };
}
