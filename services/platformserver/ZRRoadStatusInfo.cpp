/*
 * Finds the title and colour of a road status in one table, built on first use and kept for the
 * rest of the run.
 */
#include "services/platformserver/ZRRoadStatusInfo.h"

const QList<ZRRoadStatusInfo>& ZRRoadStatusInfo::roadStatusArray()
{
    // Row order is the lookup key: a row inserted in the middle would shift the code of every
    // later one.
    static const QList<ZRRoadStatusInfo> statuses = {
        {QStringLiteral("顺畅"), QColor(0, 204, 51)},      {QStringLiteral("缓慢"), QColor(255, 165, 9)},
        {QStringLiteral("道路封锁"), QColor(0, 188, 158)}, {QStringLiteral("拥堵"), QColor(254, 0, 0)},
        {QStringLiteral("事故"), QColor(240, 27, 154)},    {QStringLiteral("警察执法"), QColor(77, 182, 232)},
    };
    return statuses;
}

const ZRRoadStatusInfo* ZRRoadStatusInfo::forStatus(int status)
{
    if (status < 1 || status > 6)
        return nullptr;
    // Code 4 reads index 3, "拥堵". The pointer leads into the static list, so callers must not
    // delete it.
    return &roadStatusArray()[status - 1];
}
