/*
 * Sends the two user names under the server's keys; mobile has no entry here.
 */
#include "services/platformserver/ZRModifyNameInterfaceParams.h"

platform::KeyMap ZRModifyNameInterfaceParams::jsonKeyMap() const
{
    return {
        {QStringLiteral("theNewUserName"), QStringLiteral("new_username")},
        {QStringLiteral("theOldUserName"), QStringLiteral("old_username")},
    };
}
