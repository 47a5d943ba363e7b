/*
 * Registers the data package record under its own property names.
 */
#include "services/platformserver/ZRflowQueryInfo.h"

#include "platform/RecordRegistry.h"

CITYMEDIA_REGISTER_RECORD(ZRflowQueryInfo)
