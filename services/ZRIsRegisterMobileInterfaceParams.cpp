/*
 * Signs with the mobile field alone; no IMSI is added.
 */
#include "services/ZRIsRegisterMobileInterfaceParams.h"

QString ZRIsRegisterMobileInterfaceParams::businessStringForInterfaceSign() const
{
    return mobile;
}
