/*
 * Registers the record type through the macro of the record registry.
 */
#include "services/platformserver/ZRCommonUseAppItems.h"

#include "platform/RecordRegistry.h"

CITYMEDIA_REGISTER_RECORD(ZRCommonUseAppItems)
