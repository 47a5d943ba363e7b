/*
 * Registers the spot record with the platform's registry; it has no other logic.
 */
#include "services/station/QNSpot.h"

#include "platform/RecordRegistry.h"

CITYMEDIA_REGISTER_RECORD(QNSpot)
