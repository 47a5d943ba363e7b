/*
 * Registers the points record type with the platform's record registry.
 */
#include "services/platformserver/ZRSkelboJiFenInfo.h"

#include "platform/RecordRegistry.h"

CITYMEDIA_REGISTER_RECORD(ZRSkelboJiFenInfo)
