/*
 * Signs with the current mobile from ZRAppInterfaceParams, not a request field.
 */
#include "services/ZRFlowQueryInterfaceParams.h"

QString ZRFlowQueryInterfaceParams::businessStringForInterfaceSign() const
{
    return ZRAppInterfaceParams::currentMobile();
}
