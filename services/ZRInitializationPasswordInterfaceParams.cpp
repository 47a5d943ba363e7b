/*
 * Builds the signing string from mobile followed by the IMSI twice, reading the IMSI only once.
 */
#include "services/ZRInitializationPasswordInterfaceParams.h"

#include "app/ZRAppConfig.h"
#include "services/ZRSignBusinessString.h"

QString ZRInitializationPasswordInterfaceParams::businessStringForInterfaceSign() const
{
    const QString imsi = ZRAppConfig::shareInstance().IMSI();
    return ZRSignBusinessString::join({mobile, imsi, imsi});
}
