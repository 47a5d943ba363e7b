/*
 * Registers ZRCommonUseAppItems as a record class with the record registry.
 */
#include "services/ZRCommonUseAppItems.h"

#include "platform/RecordRegistry.h"

CITYMEDIA_REGISTER_RECORD(ZRCommonUseAppItems)
