/*
 * Registers the menu record type through the macro of the record registry.
 */
#include "services/platformserver/ZRLevelOneMenuListInfo.h"

#include "platform/RecordRegistry.h"

CITYMEDIA_REGISTER_RECORD(ZRLevelOneMenuListInfo)
