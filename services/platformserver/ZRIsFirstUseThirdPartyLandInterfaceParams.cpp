/*
 * Maps landType to the request key type and signs that value alone; relaKey stays out of the
 * signed string.
 */
#include "services/platformserver/ZRIsFirstUseThirdPartyLandInterfaceParams.h"

platform::KeyMap ZRIsFirstUseThirdPartyLandInterfaceParams::jsonKeyMap() const
{
    return {
        {QStringLiteral("landType"), QStringLiteral("type")},
    };
}

QString ZRIsFirstUseThirdPartyLandInterfaceParams::businessStringForInterfaceSign() const
{
    return landType;
}
