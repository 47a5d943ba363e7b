/*
 * Registers the update record and maps its property names to the server's keys; note that
 * "needupdate" has no underscore, unlike the other three.
 */
#include "services/platformserver/ZRVersionUpdateInfo.h"

#include "platform/RecordRegistry.h"

CITYMEDIA_REGISTER_RECORD(ZRVersionUpdateInfo)

platform::KeyMap ZRVersionUpdateInfo::JSONKeyPathsByPropertyKey()
{
    return {
        {QStringLiteral("downloadURL"), QStringLiteral("download_url")},
        {QStringLiteral("fileSize"), QStringLiteral("file_size")},
        {QStringLiteral("needUpdate"), QStringLiteral("needupdate")},
        {QStringLiteral("updateDesc"), QStringLiteral("update_desc")},
    };
}
