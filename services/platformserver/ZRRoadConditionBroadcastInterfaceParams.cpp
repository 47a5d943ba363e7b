/*
 * Gives the short JSON names of the list request and the text that enters its signature.
 */
#include "services/platformserver/ZRRoadConditionBroadcastInterfaceParams.h"

platform::KeyMap ZRRoadConditionBroadcastInterfaceParams::jsonKeyMap() const
{
    return {
        {QStringLiteral("pageNumber"), QStringLiteral("page_no")},
        {QStringLiteral("pageSize"), QStringLiteral("page_size")},
        {QStringLiteral("keyword"), QStringLiteral("key_word")},
        {QStringLiteral("userID"), QStringLiteral("user_id")},
    };
}

QString ZRRoadConditionBroadcastInterfaceParams::businessStringForInterfaceSign() const
{
    // Page, size and keyword are left out of the signature text, so paging or searching alone
    // doesn't alter it.
    return userID;
}
