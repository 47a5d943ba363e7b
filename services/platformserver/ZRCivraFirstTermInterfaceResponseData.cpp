/*
 * Makes the "status" and "desc" envelope known to the record registry.
 */
#include "services/platformserver/ZRCivraFirstTermInterfaceResponseData.h"

#include "platform/RecordRegistry.h"

CITYMEDIA_REGISTER_RECORD(ZRCivraFirstTermInterfaceResponseData)
