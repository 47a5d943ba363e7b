/*
 * Sends menuVersion under the server's key "menuVer"; cityCode has no entry here.
 */
#include "services/platformserver/ZRMainPageAppItemsIterfaceParams.h"

platform::KeyMap ZRMainPageAppItemsIterfaceParams::jsonKeyMap() const
{
    return {{QStringLiteral("menuVersion"), QStringLiteral("menuVer")}};
}
