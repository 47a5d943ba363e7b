/*
 * Registers QNHotline as a record class with the record registry.
 */
#include "services/QNHotline.h"

#include "platform/RecordRegistry.h"

CITYMEDIA_REGISTER_RECORD(QNHotline)
