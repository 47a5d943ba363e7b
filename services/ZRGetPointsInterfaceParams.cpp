/*
 * Maps userId to the JSON name user_id and builds the signing string from mobile, the IMSI twice
 * and userId, in that order.
 */
#include "services/ZRGetPointsInterfaceParams.h"

#include "app/ZRAppConfig.h"
#include "services/ZRSignBusinessString.h"

platform::KeyMap ZRGetPointsInterfaceParams::jsonKeyMap() const
{
    return {
        {QStringLiteral("userId"), QStringLiteral("user_id")},
    };
}

QString ZRGetPointsInterfaceParams::businessStringForInterfaceSign() const
{
    const QString imsi = ZRAppConfig::shareInstance().IMSI();
    return ZRSignBusinessString::join({mobile, imsi, imsi, userId});
}
