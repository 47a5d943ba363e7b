/*
 * Registers the version record, fills appShowVersionCode from the application bundle on
 * construction, and maps four properties to differently named JSON keys.
 */
#include "services/camera/VRTNewClientVersion.h"

#include "platform/Bundle.h"
#include "platform/RecordRegistry.h"

CITYMEDIA_REGISTER_RECORD(VRTNewClientVersion)

VRTNewClientVersion::VRTNewClientVersion()
    : appShowVersionCode(
        platform::Bundle::mainBundle().infoDictionary().value(QStringLiteral("CFBundleShortVersionString")).toString())
{
}

platform::KeyMap VRTNewClientVersion::JSONKeyPathsByPropertyKey()
{
    // versionId comes from id, and name from versionName; fileSize and the others have no entry.
    return {
        {QStringLiteral("versionId"), QStringLiteral("id")},
        {QStringLiteral("downLoadUrl"), QStringLiteral("downloadUrl")},
        {QStringLiteral("name"), QStringLiteral("versionName")},
        {QStringLiteral("serviceVersion"), QStringLiteral("sVersion")},
    };
}
