/*
 * Registers the photo comment record with the platform's record registry.
 */
#include "services/platformserver/ZRRarUzudOvoPhotoCommentInfo.h"

#include "platform/RecordRegistry.h"

CITYMEDIA_REGISTER_RECORD(ZRRarUzudOvoPhotoCommentInfo)
