/*
 * Signs over four values joined by dollar signs; an empty value still keeps its separator.
 */
#include "services/ZRShareFriendInterfaceParams.h"

#include "app/ZRAppConfig.h"

#include <QStringList>

QString ZRShareFriendInterfaceParams::businessStringForInterfaceSign() const
{
    return QStringList{ZRAppConfig::shareInstance().IMSI(), invitor, share_type, beinvitor}.join(QLatin1Char('$'));
}
