/*
 * Registers ZRRarUzudOvoPhotoCommentInfo as a record class with the record registry.
 */
#include "services/ZRRarUzudOvoPhotoCommentInfo.h"

#include "platform/RecordRegistry.h"

CITYMEDIA_REGISTER_RECORD(ZRRarUzudOvoPhotoCommentInfo)
