/*
 * Registers QNTravelDetail as a record class with the record registry.
 */
#include "services/QNTravelDetail.h"

#include "platform/RecordRegistry.h"

CITYMEDIA_REGISTER_RECORD(QNTravelDetail)
