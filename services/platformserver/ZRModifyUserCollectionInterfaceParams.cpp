/*
 * Gives the collect request its server keys and signs it over the user id alone; the roads and the
 * operation type stay out of that text.
 */
#include "services/platformserver/ZRModifyUserCollectionInterfaceParams.h"

platform::KeyMap ZRModifyUserCollectionInterfaceParams::jsonKeyMap() const
{
    return {
        {QStringLiteral("userID"), QStringLiteral("user_id")},
        {QStringLiteral("roadIDs"), QStringLiteral("road_ids")},
        {QStringLiteral("operationType"), QStringLiteral("oper_type")},
    };
}

QString ZRModifyUserCollectionInterfaceParams::businessStringForInterfaceSign() const
{
    return userID;
}
