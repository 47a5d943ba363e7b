/*
 * Builds the invitation's signing text, in which the order of the four parts counts and mobile has
 * no place.
 */
#include "services/platformserver/ZRShareFriendInterfaceParams.h"

#include "base/ZRAppConfig.h"
#include "services/platformserver/ZRSignBusinessString.h"

QString ZRShareFriendInterfaceParams::businessStringForInterfaceSign() const
{
    return ZRSignBusinessString::join({ZRAppConfig::shareInstance().IMSI(), invitor, share_type, beinvitor});
}
