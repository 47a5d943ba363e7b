/*
 * Registers ZRLevelOneMenuListInfo as a record class with the record registry.
 */
#include "services/ZRLevelOneMenuListInfo.h"

#include "platform/RecordRegistry.h"

CITYMEDIA_REGISTER_RECORD(ZRLevelOneMenuListInfo)
