/*
 * Builds the signing string from the IMSI, info_id and user_id; the IMSI comes first and appears
 * once.
 */
#include "services/ZRRoadConditionPublishCommentInterfaceParams.h"

#include "app/ZRAppConfig.h"
#include "services/ZRSignBusinessString.h"

QString ZRRoadConditionPublishCommentInterfaceParams::businessStringForInterfaceSign() const
{
    const QString imsi = ZRAppConfig::shareInstance().IMSI();
    return ZRSignBusinessString::join({imsi, info_id, user_id});
}
