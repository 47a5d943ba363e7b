/*
 * Maps the user id to its request key and builds the signing string from number, IMSI and user id.
 */
#include "services/platformserver/ZRGetPointsInterfaceParams.h"

#include "base/ZRAppConfig.h"
#include "services/platformserver/ZRSignBusinessString.h"

platform::KeyMap ZRGetPointsInterfaceParams::jsonKeyMap() const
{
    return {
        {QStringLiteral("userId"), QStringLiteral("user_id")},
    };
}

QString ZRGetPointsInterfaceParams::businessStringForInterfaceSign() const
{
    // The IMSI is read when signing, not when the object is created.
    const QString imsi = ZRAppConfig::shareInstance().IMSI();
    // Order matters, and the IMSI fills both the second and third places.
    return ZRSignBusinessString::join({mobile, imsi, imsi, userId});
}
