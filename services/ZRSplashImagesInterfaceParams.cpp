/*
 * Maps the cityCode property to the JSON name city_code.
 */
#include "services/ZRSplashImagesInterfaceParams.h"

platform::KeyMap ZRSplashImagesInterfaceParams::jsonKeyMap() const
{
    return {{QStringLiteral("cityCode"), QStringLiteral("city_code")}};
}
