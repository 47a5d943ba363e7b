/*
 * Registers QNCommunity with the record registry and does nothing else.
 */
#include "services/station/QNCommunity.h"

#include "platform/RecordRegistry.h"

CITYMEDIA_REGISTER_RECORD(QNCommunity)
