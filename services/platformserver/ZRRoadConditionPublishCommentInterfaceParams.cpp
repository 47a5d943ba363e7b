/*
 * Builds the publish request's signing text from the configuration's IMSI and two request fields.
 */
#include "services/platformserver/ZRRoadConditionPublishCommentInterfaceParams.h"

#include "base/ZRAppConfig.h"
#include "services/platformserver/ZRSignBusinessString.h"

QString ZRRoadConditionPublishCommentInterfaceParams::businessStringForInterfaceSign() const
{
    const QString imsi = ZRAppConfig::shareInstance().IMSI();
    // The order is part of the result: IMSI "A", info_id 7 and user_id "12" give "A$7$12".
    return ZRSignBusinessString::join({imsi, info_id, user_id});
}
