/*
 * Gives two report fields their JSON names and supplies the signing text.
 */
#include "services/platformserver/ZRRoadConditionReportInterfaceParams.h"

platform::KeyMap ZRRoadConditionReportInterfaceParams::jsonKeyMap() const
{
    // The left-hand names must match the Q_PROPERTY names exactly.
    return {
        {QStringLiteral("userID"), QStringLiteral("user_id")},
        {QStringLiteral("picturesURLStrings"), QStringLiteral("pic_uri")},
    };
}

QString ZRRoadConditionReportInterfaceParams::businessStringForInterfaceSign() const
{
    // Returned as it stands, so an unset userID gives a null text, not "(null)".
    return userID;
}
