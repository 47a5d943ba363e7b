#include "services/station/QNUserTool.h"

#include "base/ZRAppConfig.h"
#include "services/platformserver/ZRAppData.h"

QString QNUserTool::user_ID()
{
    const ZRAppData& data = ZRAppData::shareInstance();
    if (data.isLogin && data.userInfo)
        return QString::number(data.userInfo->userId.toLongLong());
    return QStringLiteral("－1");
}

QString QNUserTool::password()
{
    const ZRAppData& data = ZRAppData::shareInstance();
    if (data.isLogin && data.userInfo)
        return data.userInfo->password;
    return ZRAppConfig::shareInstance().stationPlaceholderPassword();
}
