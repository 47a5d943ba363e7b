/*
 * Enters the envelope record in the record registry through a macro.
 */
#include "services/platformserver/ZRCivraSecondTermInterfaceResponseData.h"

#include "platform/RecordRegistry.h"

CITYMEDIA_REGISTER_RECORD(ZRCivraSecondTermInterfaceResponseData)
