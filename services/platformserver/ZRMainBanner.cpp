/*
 * Registers the banner group record through the macro of the record registry.
 */
#include "services/platformserver/ZRMainBanner.h"

#include "platform/RecordRegistry.h"

CITYMEDIA_REGISTER_RECORD(ZRMainBanner)
