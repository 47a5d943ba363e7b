/*
 * Registers the whole-answer record with the platform's record registry.
 */
#include "services/station/QNTravelResult.h"

#include "platform/RecordRegistry.h"

CITYMEDIA_REGISTER_RECORD(QNTravelResult)
