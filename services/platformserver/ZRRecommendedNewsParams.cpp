/*
 * Gives the recommended news request its field names on the wire and its signing text.
 */
#include "services/platformserver/ZRRecommendedNewsParams.h"

platform::KeyMap ZRRecommendedNewsParams::jsonKeyMap() const
{
    // Property name first, request name second: pageNumber is sent as page_no.
    return {
        {QStringLiteral("pageNumber"), QStringLiteral("page_no")},
        {QStringLiteral("firstVisitTime"), QStringLiteral("first_visit_time")},
        {QStringLiteral("pageSize"), QStringLiteral("page_size")},
    };
}

QString ZRRecommendedNewsParams::businessStringForInterfaceSign() const
{
    return mobileAndIMSIBusinessString();
}
