/*
 * Registers QNTravelResult as a record class with the record registry.
 */
#include "services/QNTravelResult.h"

#include "platform/RecordRegistry.h"

CITYMEDIA_REGISTER_RECORD(QNTravelResult)
