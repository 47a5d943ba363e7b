/*
 * Signs with the mobile number being checked, exactly as stored.
 */
#include "services/platformserver/ZRIsRegisterMobileInterfaceParams.h"

QString ZRIsRegisterMobileInterfaceParams::businessStringForInterfaceSign() const
{
    return mobile;
}
