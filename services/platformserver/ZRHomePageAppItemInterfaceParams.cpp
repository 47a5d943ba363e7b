/*
 * Signs with the base class's mobile and IMSI string, having no fields to add.
 */
#include "services/platformserver/ZRHomePageAppItemInterfaceParams.h"

QString ZRHomePageAppItemInterfaceParams::businessStringForInterfaceSign() const
{
    return mobileAndIMSIBusinessString();
}
