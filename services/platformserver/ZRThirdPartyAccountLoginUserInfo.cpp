#include "services/platformserver/ZRThirdPartyAccountLoginUserInfo.h"

#include "platform/RecordRegistry.h"

CITYMEDIA_REGISTER_RECORD(ZRThirdPartyAccountLoginUserInfo)

platform::KeyMap ZRThirdPartyAccountLoginUserInfo::archiveKeysByPropertyKey()
{
    return {{QStringLiteral("password"), QString()}};
}
