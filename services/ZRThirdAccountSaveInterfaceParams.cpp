/*
 * Maps landType to the JSON name type and signs over mobile followed by landType under no key
 * names.
 */
#include "services/ZRThirdAccountSaveInterfaceParams.h"

#include "services/ZRSignBusinessString.h"

platform::KeyMap ZRThirdAccountSaveInterfaceParams::jsonKeyMap() const
{
    return {
        {QStringLiteral("landType"), QStringLiteral("type")},
    };
}

QString ZRThirdAccountSaveInterfaceParams::businessStringForInterfaceSign() const
{
    return ZRSignBusinessString::join({mobile, landType});
}
