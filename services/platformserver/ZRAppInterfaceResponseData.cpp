/*
 * Registers the envelope record and maps three of its properties to the server's key names;
 * timestamp and responseCode have no entry in the map.
 */
#include "services/platformserver/ZRAppInterfaceResponseData.h"

#include "platform/RecordRegistry.h"

CITYMEDIA_REGISTER_RECORD(ZRAppInterfaceResponseData)

platform::KeyMap ZRAppInterfaceResponseData::JSONKeyPathsByPropertyKey()
{
    return {
        {QStringLiteral("resultCode"), QStringLiteral("result_code")},
        {QStringLiteral("resultDescription"), QStringLiteral("result_desc")},
        {QStringLiteral("resultObject"), QStringLiteral("data")},
    };
}
