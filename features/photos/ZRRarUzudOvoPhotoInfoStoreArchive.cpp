/*
 * Registers the archive record of a photo list store with the record registry.
 */
#include "features/photos/ZRRarUzudOvoPhotoInfoStoreArchive.h"

#include "platform/RecordRegistry.h"

CITYMEDIA_REGISTER_RECORD(ZRRarUzudOvoPhotoInfoStoreArchive)
