/*
 * Registers the strategy record, whose class is otherwise complete in its header.
 */
#include "services/station/QNStrategyDetail.h"

#include "platform/RecordRegistry.h"

CITYMEDIA_REGISTER_RECORD(QNStrategyDetail)
