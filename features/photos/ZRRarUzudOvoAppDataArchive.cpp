/*
 * Registers the archive's type with the record registry by macro.
 */
#include "features/photos/ZRRarUzudOvoAppDataArchive.h"

#include "platform/RecordRegistry.h"

CITYMEDIA_REGISTER_RECORD(ZRRarUzudOvoAppDataArchive)
