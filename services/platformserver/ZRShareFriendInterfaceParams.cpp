#include "services/platformserver/ZRShareFriendInterfaceParams.h"

#include "base/ZRAppConfig.h"

#include <QStringList>

QString ZRShareFriendInterfaceParams::businessStringForInterfaceSign() const
{
    return QStringList{ZRAppConfig::shareInstance().IMSI(), invitor, share_type, beinvitor}.join(QLatin1Char('$'));
}
