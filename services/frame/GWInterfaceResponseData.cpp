/*
 * Adds the answer envelopes' base record to the record registry.
 */
#include "services/frame/GWInterfaceResponseData.h"

#include "platform/RecordRegistry.h"

CITYMEDIA_REGISTER_RECORD(GWInterfaceResponseData)
