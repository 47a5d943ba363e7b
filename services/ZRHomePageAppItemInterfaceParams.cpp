/*
 * Signs with the shared mobile-and-IMSI string instead of joining its own.
 */
#include "services/ZRHomePageAppItemInterfaceParams.h"

QString ZRHomePageAppItemInterfaceParams::businessStringForInterfaceSign() const
{
    return mobileAndIMSIBusinessString();
}
