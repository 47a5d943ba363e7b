/*
 * Registers the menu item arguments record with the platform's record registry.
 */
#include "services/platformserver/ZRRarUzudOvoItemArguments.h"

#include "platform/RecordRegistry.h"

CITYMEDIA_REGISTER_RECORD(ZRRarUzudOvoItemArguments)
