/*
 * Signs with the name being checked; mobile is not included.
 */
#include "services/platformserver/ZRIsRepeatingNameInterfaceParams.h"

QString ZRIsRepeatingNameInterfaceParams::businessStringForInterfaceSign() const
{
    return name;
}
