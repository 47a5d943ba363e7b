/*
 * Maps the news id to its request key and supplies the string to sign.
 */
#include "services/platformserver/ZRDetailNewsInfoParams.h"

platform::KeyMap ZRDetailNewsInfoParams::jsonKeyMap() const
{
    return {
        {QStringLiteral("infoID"), QStringLiteral("info_id")},
    };
}

QString ZRDetailNewsInfoParams::businessStringForInterfaceSign() const
{
    // Nothing of infoID is passed into the signed string here.
    return mobileAndIMSIBusinessString();
}
