/*
 * Registers the record type through the macro of the record registry.
 */
#include "services/platformserver/ZRContactInfo.h"

#include "platform/RecordRegistry.h"

CITYMEDIA_REGISTER_RECORD(ZRContactInfo)
