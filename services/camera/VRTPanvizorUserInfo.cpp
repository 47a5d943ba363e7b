/*
 * Registers the user record and defines the archive entry that excludes password.
 */
#include "services/camera/VRTPanvizorUserInfo.h"

#include "platform/RecordRegistry.h"

CITYMEDIA_REGISTER_RECORD(VRTPanvizorUserInfo)

platform::KeyMap VRTPanvizorUserInfo::archiveKeysByPropertyKey()
{
    return {{QStringLiteral("password"), QString()}};
}
