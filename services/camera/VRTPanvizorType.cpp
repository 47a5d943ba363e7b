/*
 * Registers the camera type record, which VRTPanvizor holds in vizoType.
 */
#include "services/camera/VRTPanvizorType.h"

#include "platform/RecordRegistry.h"

CITYMEDIA_REGISTER_RECORD(VRTPanvizorType)
