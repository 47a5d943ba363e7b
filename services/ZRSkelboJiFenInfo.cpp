/*
 * Registers ZRSkelboJiFenInfo as a record class with the record registry.
 */
#include "services/ZRSkelboJiFenInfo.h"

#include "platform/RecordRegistry.h"

CITYMEDIA_REGISTER_RECORD(ZRSkelboJiFenInfo)
