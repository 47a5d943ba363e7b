/*
 * Registers ZRRarUzudOvoItemArguments as a record class with the record registry.
 */
#include "services/ZRRarUzudOvoItemArguments.h"

#include "platform/RecordRegistry.h"

CITYMEDIA_REGISTER_RECORD(ZRRarUzudOvoItemArguments)
