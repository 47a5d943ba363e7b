/*
 * Signs with the mobile number stored in the parameters, unchanged.
 */
#include "services/platformserver/ZRGetPersonInfoInterfaceParams.h"

QString ZRGetPersonInfoInterfaceParams::businessStringForInterfaceSign() const
{
    return mobile;
}
