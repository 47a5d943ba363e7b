/*
 * Maps cityCode to its JSON name; the other two fields have no entry.
 */
#include "services/platformserver/ZRSplashImagesInterfaceParams.h"

platform::KeyMap ZRSplashImagesInterfaceParams::jsonKeyMap() const
{
    return {{QStringLiteral("cityCode"), QStringLiteral("city_code")}};
}
