/*
 * Registers QNColumn with the record registry and does nothing else.
 */
#include "services/station/QNColumn.h"

#include "platform/RecordRegistry.h"

CITYMEDIA_REGISTER_RECORD(QNColumn)
