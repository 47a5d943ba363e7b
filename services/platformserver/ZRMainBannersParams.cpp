/*
 * Maps the city code to its request key and builds the signing string from the groups.
 */
#include "services/platformserver/ZRMainBannersParams.h"

platform::KeyMap ZRMainBannersParams::jsonKeyMap() const
{
    return {
        {QStringLiteral("cityCode"), QStringLiteral("city_code")},
    };
}

QString ZRMainBannersParams::businessStringForInterfaceSign() const
{
    // Groups "a" and "b" give "a$b"; an empty list gives an empty string.
    return groups.join(QLatin1Char('$'));
}
