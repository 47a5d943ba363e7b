/*
 * Builds the signing string from mobile, the IMSI twice and validate_code last, reading the IMSI
 * once.
 */
#include "services/ZRSimpleRegisterInterfaceParams.h"

#include "app/ZRAppConfig.h"
#include "services/ZRSignBusinessString.h"

QString ZRSimpleRegisterInterfaceParams::businessStringForInterfaceSign() const
{
    const QString imsi = ZRAppConfig::shareInstance().IMSI();
    return ZRSignBusinessString::join({mobile, imsi, imsi, validate_code});
}
