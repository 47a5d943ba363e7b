/*
 * Collects the common request fields from the configuration and ZRAppData. The constructor runs
 * refill() and then fixes city_code, which later refills leave alone; sign stays unset for the
 * caller to fill.
 */
#include "services/platformserver/ZRAppCommonParams.h"

#include "base/ZRAppConfig.h"
#include "services/platformserver/ZRAppData.h"
#include "services/platformserver/ZRAppInterfaceParams.h"

namespace {

QString nonEmptyOrNull(const QString& text)
{
    return text.isEmpty() ? QString() : text;
}

} // namespace

ZRAppCommonParams::ZRAppCommonParams(const QDateTime& now, QObject* parent)
    : GWInterfaceParams(parent)
{
    refill(now);
    // Copied after refill(), which sets org_code; a later change of city moves org_code only.
    city_code = org_code;
}

void ZRAppCommonParams::refill(const QDateTime& now)
{
    const ZRAppConfig& config = ZRAppConfig::shareInstance();
    product_id = nonEmptyOrNull(config.clientType());
    client_type = product_id;
    client_version = nonEmptyOrNull(config.updateVersionCode());
    // The version is the one configuration text with a fallback, so it is never null.
    if (client_version.isNull())
        client_version = QStringLiteral("0");
    client_channel_type = nonEmptyOrNull(config.channelID());
    os_type = QStringLiteral("ios");
    imsi = nonEmptyOrNull(config.IMSI());
    // Both fields carry the same value, so imsi has to be set first.
    imei = imsi;
    mobile = ZRAppInterfaceParams::currentMobile();
    org_code = nonEmptyOrNull(ZRAppData::shareInstance().currentCityInfo.cityCode);
    base_line = nonEmptyOrNull(config.menuBaseLine());
    timestamp = timestampText(now);
}

QString ZRAppCommonParams::timestampText(const QDateTime& time)
{
    return time.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}
