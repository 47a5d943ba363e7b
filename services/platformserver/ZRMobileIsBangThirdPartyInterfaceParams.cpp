/*
 * Gives the mobile number alone, unchanged, as the text to be signed.
 */
#include "services/platformserver/ZRMobileIsBangThirdPartyInterfaceParams.h"

QString ZRMobileIsBangThirdPartyInterfaceParams::businessStringForInterfaceSign() const
{
    return mobile;
}
