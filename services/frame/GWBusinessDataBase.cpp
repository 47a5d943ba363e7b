/*
 * Adds the platform side's base record to the record registry.
 */
#include "services/frame/GWBusinessDataBase.h"

#include "platform/RecordRegistry.h"

CITYMEDIA_REGISTER_RECORD(GWBusinessDataBase)
