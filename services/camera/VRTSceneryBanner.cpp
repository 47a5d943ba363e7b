/*
 * Registers VRTSceneryBanner as a record, so the registry knows the type.
 */
#include "services/camera/VRTSceneryBanner.h"

#include "platform/RecordRegistry.h"

CITYMEDIA_REGISTER_RECORD(VRTSceneryBanner)
