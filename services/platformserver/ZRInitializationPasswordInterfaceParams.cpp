/*
 * Builds the signing string for the initial password request from the given number and the
 * device's IMSI.
 */
#include "services/platformserver/ZRInitializationPasswordInterfaceParams.h"

#include "base/ZRAppConfig.h"
#include "services/platformserver/ZRSignBusinessString.h"

QString ZRInitializationPasswordInterfaceParams::businessStringForInterfaceSign() const
{
    const QString imsi = ZRAppConfig::shareInstance().IMSI();
    // The IMSI is passed twice on purpose of position: number first, then both copies.
    return ZRSignBusinessString::join({mobile, imsi, imsi});
}
