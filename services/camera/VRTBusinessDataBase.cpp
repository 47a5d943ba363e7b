/*
 * Registers the camera side's base record under its own type.
 */
#include "services/camera/VRTBusinessDataBase.h"

#include "platform/RecordRegistry.h"

CITYMEDIA_REGISTER_RECORD(VRTBusinessDataBase)
