/*
 * Gives a password change its server keys and the text to be signed. That text is built from the
 * mobile number and the IMSI of the settings; neither password enters it.
 */
#include "services/platformserver/ZRModifyPasswordInterfaceParams.h"

#include "base/ZRAppConfig.h"
#include "services/platformserver/ZRSignBusinessString.h"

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
    // The IMSI goes in twice: the parts are mobile, IMSI, IMSI, in this order.
    return ZRSignBusinessString::join({mobile, imsi, imsi});
}
