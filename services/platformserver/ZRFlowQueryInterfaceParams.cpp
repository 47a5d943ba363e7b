/*
 * Signs with the current user's mobile number, since the class holds none itself.
 */
#include "services/platformserver/ZRFlowQueryInterfaceParams.h"

QString ZRFlowQueryInterfaceParams::businessStringForInterfaceSign() const
{
    return ZRAppInterfaceParams::currentMobile();
}
