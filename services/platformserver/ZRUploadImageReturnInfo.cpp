/*
 * Registers the stored-image record type with the platform's record registry.
 */
#include "services/platformserver/ZRUploadImageReturnInfo.h"

#include "platform/RecordRegistry.h"

CITYMEDIA_REGISTER_RECORD(ZRUploadImageReturnInfo)
