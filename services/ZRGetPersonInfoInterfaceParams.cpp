/*
 * Uses the mobile field, unchanged, as the business string for signing.
 */
#include "services/ZRGetPersonInfoInterfaceParams.h"

QString ZRGetPersonInfoInterfaceParams::businessStringForInterfaceSign() const
{
    return mobile;
}
