/*
 * Registers the envelope record and ties its code, text and payload to the server's keys;
 * timestamp has no entry in the table.
 */
#include "services/platformserver/ZRMainViewInterfaceResponseData.h"

#include "platform/RecordRegistry.h"

CITYMEDIA_REGISTER_RECORD(ZRMainViewInterfaceResponseData)

platform::KeyMap ZRMainViewInterfaceResponseData::JSONKeyPathsByPropertyKey()
{
    return {
        {QStringLiteral("resultCode"), QStringLiteral("responseCode")},
        {QStringLiteral("resultDescription"), QStringLiteral("msgDetailInfo")},
        {QStringLiteral("resultObject"), QStringLiteral("data")},
    };
}
