/*
 * Maps two splash request properties to their JSON names; screenResolution has no entry.
 */
#include "services/platformserver/ZRSpashParams.h"

platform::KeyMap ZRSpashParams::jsonKeyMap() const
{
    return {
        {QStringLiteral("cityCode"), QStringLiteral("city_code")},
        {QStringLiteral("osType"), QStringLiteral("os_type")},
    };
}
