/*
 * Registers QNSpot as a record class with the record registry.
 */
#include "services/QNSpot.h"

#include "platform/RecordRegistry.h"

CITYMEDIA_REGISTER_RECORD(QNSpot)
