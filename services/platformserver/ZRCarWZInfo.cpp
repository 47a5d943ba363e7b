/*
 * Makes the traffic violation record known to the record registry.
 */
#include "services/platformserver/ZRCarWZInfo.h"

#include "platform/RecordRegistry.h"

CITYMEDIA_REGISTER_RECORD(ZRCarWZInfo)
