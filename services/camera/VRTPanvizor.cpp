#include "services/camera/VRTPanvizor.h"

#include "platform/RecordRegistry.h"

CITYMEDIA_REGISTER_RECORD(VRTPanvizor)
