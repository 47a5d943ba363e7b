/*
 * Registers the travel list item with the platform's record registry.
 */
#include "services/station/QNTravel.h"

#include "platform/RecordRegistry.h"

CITYMEDIA_REGISTER_RECORD(QNTravel)
