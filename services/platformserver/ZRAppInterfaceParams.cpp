/*
 * Supplies the service type and the user-bound texts that go into request signatures, reading the
 * mobile from ZRAppData and the IMSI from the configuration.
 */
#include "services/platformserver/ZRAppInterfaceParams.h"

#include "base/ZRAppConfig.h"
#include "services/platformserver/ZRAppData.h"

ZRAppInterfaceParams::ZRAppInterfaceParams(QObject* parent)
    : GWInterfaceParams(parent)
{
}

QString ZRAppInterfaceParams::serviceType() const
{
    // Done on reading, so a null text set later is replaced too.
    if (m_serviceType.isNull())
        m_serviceType = QStringLiteral("");
    return m_serviceType;
}

QString ZRAppInterfaceParams::currentMobile()
{
    const ZRAppData& data = ZRAppData::shareInstance();
    const QString mobile = data.userInfo ? data.userInfo->mobile : QString();
    return mobile.isEmpty() ? QStringLiteral("unknown") : mobile;
}

QString ZRAppInterfaceParams::mobileAndIMSIBusinessString()
{
    const QString imsi = ZRAppConfig::shareInstance().IMSI();
    // Mobile 100 and IMSI 200 give "100$200$200"; without a mobile it is "unknown$200$200".
    return QStringLiteral("%1$%2$%3").arg(currentMobile(), imsi, imsi);
}
