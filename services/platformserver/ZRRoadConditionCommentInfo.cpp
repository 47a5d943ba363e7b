/*
 * Registers the comment record type with the platform's record registry.
 */
#include "services/platformserver/ZRRoadConditionCommentInfo.h"

#include "platform/RecordRegistry.h"

CITYMEDIA_REGISTER_RECORD(ZRRoadConditionCommentInfo)
