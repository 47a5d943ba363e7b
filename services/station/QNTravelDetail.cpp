/*
 * Registers the detail record; its data lives in the header.
 */
#include "services/station/QNTravelDetail.h"

#include "platform/RecordRegistry.h"

CITYMEDIA_REGISTER_RECORD(QNTravelDetail)
