/*
 * Registers the line-up record; it adds no conversion of its own.
 */
#include "services/camera/VRTActionPanvizor.h"

#include "platform/RecordRegistry.h"

CITYMEDIA_REGISTER_RECORD(VRTActionPanvizor)
