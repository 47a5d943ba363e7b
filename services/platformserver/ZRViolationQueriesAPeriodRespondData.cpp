/*
 * Maps the violation query's own envelope keys to result properties; their spelling mixes cases
 * ("status", "MSG", "CarWZInfo"), and JSON keys are case-sensitive, so keep them exactly.
 */
#include "services/platformserver/ZRViolationQueriesAPeriodRespondData.h"

#include "platform/RecordRegistry.h"

CITYMEDIA_REGISTER_RECORD(ZRViolationQueriesAPeriodRespondData)

platform::KeyMap ZRViolationQueriesAPeriodRespondData::JSONKeyPathsByPropertyKey()
{
    return {
        {QStringLiteral("resultCode"), QStringLiteral("status")},
        {QStringLiteral("resultDescription"), QStringLiteral("MSG")},
        {QStringLiteral("resultObject"), QStringLiteral("CarWZInfo")},
        {QStringLiteral("carWZInfoCount"), QStringLiteral("CarWZInfoCount")},
    };
}
