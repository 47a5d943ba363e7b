/*
 * Registers the envelope record; its property names need no key map here.
 */
#include "services/platformserver/ZRVmInterfaceResponseData.h"

#include "platform/RecordRegistry.h"

CITYMEDIA_REGISTER_RECORD(ZRVmInterfaceResponseData)
