/*
 * Maps the userName property to the all-lowercase JSON name username.
 */
#include "services/ZRRegisterInterfaceParams.h"

platform::KeyMap ZRRegisterInterfaceParams::jsonKeyMap() const
{
    return {{QStringLiteral("userName"), QStringLiteral("username")}};
}
