/*
 * Renames one property for JSON: userName is written under the all-lower-case key "username".
 */
#include "services/platformserver/ZRRegisterInterfaceParams.h"

platform::KeyMap ZRRegisterInterfaceParams::jsonKeyMap() const
{
    return {{QStringLiteral("userName"), QStringLiteral("username")}};
}
