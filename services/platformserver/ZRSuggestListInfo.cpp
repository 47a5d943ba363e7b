/*
 * Registers the feedback record type with the platform's record registry.
 */
#include "services/platformserver/ZRSuggestListInfo.h"

#include "platform/RecordRegistry.h"

CITYMEDIA_REGISTER_RECORD(ZRSuggestListInfo)
