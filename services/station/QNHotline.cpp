/*
 * Registers QNHotline with the record registry, under its class name.
 */
#include "services/station/QNHotline.h"

#include "platform/RecordRegistry.h"

CITYMEDIA_REGISTER_RECORD(QNHotline)
