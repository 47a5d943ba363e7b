/*
 * Registers the activity text record; it adds no mapping of its own.
 */
#include "services/camera/VRTActionContent.h"

#include "platform/RecordRegistry.h"

CITYMEDIA_REGISTER_RECORD(VRTActionContent)
