/*
 * Gives three properties their underscored JSON names and builds the signing string.
 */
#include "services/ZRModifyPasswordInterfaceParams.h"

#include "app/ZRAppConfig.h"
#include "services/ZRSignBusinessString.h"

platform::KeyMap ZRModifyPasswordInterfaceParams::jsonKeyMap() const
{
    return {
        {QStringLiteral("theNewPassword"), QStringLiteral("new_password")},
        {QStringLiteral("theOldPassword"), QStringLiteral("old_password")},
        {QStringLiteral("operType"), QStringLiteral("oper_type")},
    };
}

QString ZRModifyPasswordInterfaceParams::businessStringForInterfaceSign() const
{
    const QString imsi = ZRAppConfig::shareInstance().IMSI();
    // Neither password nor operType enters the signed text, so changing them leaves the business
    // string as it was.
    return ZRSignBusinessString::join({mobile, imsi, imsi});
}
