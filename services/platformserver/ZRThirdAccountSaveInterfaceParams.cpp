/*
 * Gives landType its JSON name and builds the signing text from two fields; relaKey is in neither.
 */
#include "services/platformserver/ZRThirdAccountSaveInterfaceParams.h"

#include "services/platformserver/ZRSignBusinessString.h"

platform::KeyMap ZRThirdAccountSaveInterfaceParams::jsonKeyMap() const
{
    return {
        {QStringLiteral("landType"), QStringLiteral("type")},
    };
}

QString ZRThirdAccountSaveInterfaceParams::businessStringForInterfaceSign() const
{
    // Mobile "1" with an unset landType gives "1$(null)".
    return ZRSignBusinessString::join({mobile, landType});
}
