/*
 * Registers the banner record; its fields need no key map here.
 */
#include "services/camera/VRTMainBannerInfo.h"

#include "platform/RecordRegistry.h"

CITYMEDIA_REGISTER_RECORD(VRTMainBannerInfo)
