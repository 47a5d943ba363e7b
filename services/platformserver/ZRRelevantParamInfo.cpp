/*
 * Registers the record type and supplies the table that ties its properties to JSON keys. The left
 * column must repeat the Q_PROPERTY names letter for letter, including spellings such as
 * amssgsendURL.
 */
#include "services/platformserver/ZRRelevantParamInfo.h"

#include "platform/RecordRegistry.h"

CITYMEDIA_REGISTER_RECORD(ZRRelevantParamInfo)

platform::KeyMap ZRRelevantParamInfo::JSONKeyPathsByPropertyKey()
{
    // Most keys are upper case with underscores, but "menuShareUrl" and "softsharesms" are not;
    // JSON keys are case-sensitive, so they can't be brought into one style here.
    return {
        {QStringLiteral("amssgsendURL"), QStringLiteral("AMSGSEND_URL")},
        {QStringLiteral("androidTimer"), QStringLiteral("ANDROID_TIMER")},
        {QStringLiteral("areqURLTimer"), QStringLiteral("AREQ_URL_TIMER")},
        {QStringLiteral("baseURL"), QStringLiteral("BASE_URL")},
        {QStringLiteral("downloadURL"), QStringLiteral("DOWNLOAD_URL")},
        {QStringLiteral("iosDownloadURL"), QStringLiteral("IOS_DOWNLOAD_URL")},
        {QStringLiteral("oldmegsendSwitch"), QStringLiteral("OLDMSGSEND_SWITCH")},
        {QStringLiteral("pointsDetailURL"), QStringLiteral("POINTS_DETAIL_URL")},
        {QStringLiteral("registerSendSmsCity"), QStringLiteral("REGISTER_SEND_SMS_CITY")},
        {QStringLiteral("menuShareURL"), QStringLiteral("menuShareUrl")},
        {QStringLiteral("softShareSms"), QStringLiteral("softsharesms")},
    };
}
