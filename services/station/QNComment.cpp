/*
 * Registers QNComment with the record registry and does nothing else.
 */
#include "services/station/QNComment.h"

#include "platform/RecordRegistry.h"

CITYMEDIA_REGISTER_RECORD(QNComment)
