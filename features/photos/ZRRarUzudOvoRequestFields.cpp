/*
 * Turns the current user record and a photo's guid into request texts, with a fallback where no
 * usable value exists.
 */
#include "features/photos/ZRRarUzudOvoRequestFields.h"

#include "services/platformserver/ZRAppData.h"

#include <QRegularExpression>

QString ZRRarUzudOvoRequestFields::mobile()
{
    const ZRAppData& data = ZRAppData::shareInstance();
    if (data.userInfo && !data.userInfo->mobile.isEmpty())
        return data.userInfo->mobile;
    return QStringLiteral("unknown");
}

QString ZRRarUzudOvoRequestFields::loggedInMobile()
{
    const ZRAppData& data = ZRAppData::shareInstance();
    return data.isLogin && data.userInfo ? data.userInfo->mobile : QString();
}

QString ZRRarUzudOvoRequestFields::guid(const QString& guid)
{
    static const QRegularExpression decimal(QStringLiteral("^[+-]?[0-9]+$"));
    const QString text = guid.trimmed();
    if (!decimal.match(text).hasMatch())
        return {};
    // The pattern does not limit the length, so ok catches overflow: "+007" gives "7", while
    // "9223372036854775808" matches but does not fit and gives a null text.
    bool ok = false;
    const qint64 value = text.toLongLong(&ok, 10);
    return ok ? QString::number(value) : QString();
}
