/*
 * Registers the travel payload so that the record layer knows it.
 */
#include "services/station/QNAssistTool.h"

#include "platform/RecordRegistry.h"

CITYMEDIA_REGISTER_RECORD(QNAssistTool)
