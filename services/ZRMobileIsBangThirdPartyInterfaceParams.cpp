/*
 * Signs with the mobile field alone, with nothing joined to it.
 */
#include "services/ZRMobileIsBangThirdPartyInterfaceParams.h"

QString ZRMobileIsBangThirdPartyInterfaceParams::businessStringForInterfaceSign() const
{
    return mobile;
}
