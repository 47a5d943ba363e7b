/*
 * Registers ZRRoadConditionArchive as a record; the class itself is complete in its header.
 */
#include "app/ZRRoadConditionArchive.h"

#include "platform/RecordRegistry.h"

CITYMEDIA_REGISTER_RECORD(ZRRoadConditionArchive)
