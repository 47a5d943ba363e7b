/*
 * Signs with the name field alone, not with a mobile number.
 */
#include "services/ZRIsRepeatingNameInterfaceParams.h"

QString ZRIsRepeatingNameInterfaceParams::businessStringForInterfaceSign() const
{
    return name;
}
