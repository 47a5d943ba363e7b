/*
 * Registers the envelope and maps its neutral property names to "responseCode", "msgInfo" and
 * "data", so the engine's code does not depend on the server's keys.
 */
#include "services/platformserver/ZRCivraAPeriodOfInterfaceResponseData.h"

#include "platform/RecordRegistry.h"

CITYMEDIA_REGISTER_RECORD(ZRCivraAPeriodOfInterfaceResponseData)

platform::KeyMap ZRCivraAPeriodOfInterfaceResponseData::JSONKeyPathsByPropertyKey()
{
    return {
        {QStringLiteral("resultCode"), QStringLiteral("responseCode")},
        {QStringLiteral("resultDescription"), QStringLiteral("msgInfo")},
        {QStringLiteral("resultObject"), QStringLiteral("data")},
    };
}
