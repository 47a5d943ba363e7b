/*
 * Registers QNTravelGallery as a record class with the record registry.
 */
#include "services/QNTravelGallery.h"

#include "platform/RecordRegistry.h"

CITYMEDIA_REGISTER_RECORD(QNTravelGallery)
