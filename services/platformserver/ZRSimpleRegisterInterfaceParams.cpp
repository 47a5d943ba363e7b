/*
 * Builds the registration's signing text from the mobile number, the configuration's IMSI and the
 * code.
 */
#include "services/platformserver/ZRSimpleRegisterInterfaceParams.h"

#include "base/ZRAppConfig.h"
#include "services/platformserver/ZRSignBusinessString.h"

QString ZRSimpleRegisterInterfaceParams::businessStringForInterfaceSign() const
{
    const QString imsi = ZRAppConfig::shareInstance().IMSI();
    // The IMSI fills two places: mobile "1", IMSI "A" and code "9" give "1$A$A$9". The code goes
    // in as it stands at the call, so it must be enciphered by then.
    return ZRSignBusinessString::join({mobile, imsi, imsi, validate_code});
}
