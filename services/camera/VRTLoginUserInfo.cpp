/*
 * Registers the login record and defines the archive entry that excludes loginPassword.
 */
#include "services/camera/VRTLoginUserInfo.h"

#include "platform/RecordRegistry.h"

CITYMEDIA_REGISTER_RECORD(VRTLoginUserInfo)

platform::KeyMap VRTLoginUserInfo::archiveKeysByPropertyKey()
{
    return {{QStringLiteral("loginPassword"), QString()}};
}
