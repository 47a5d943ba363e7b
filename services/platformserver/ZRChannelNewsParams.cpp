/*
 * Gives the news page request its server field names and signs it with the mobile and IMSI
 * business string of its base class.
 */
#include "services/platformserver/ZRChannelNewsParams.h"

platform::KeyMap ZRChannelNewsParams::jsonKeyMap() const
{
    return {
        {QStringLiteral("pageNumber"), QStringLiteral("page_no")},
        {QStringLiteral("channelID"), QStringLiteral("chnl_id")},
        {QStringLiteral("firstVisitTime"), QStringLiteral("first_visit_time")},
    };
}

QString ZRChannelNewsParams::businessStringForInterfaceSign() const
{
    return mobileAndIMSIBusinessString();
}
