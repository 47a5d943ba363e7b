/*
 * Registers the gallery record with the platform's registry, nothing more.
 */
#include "services/station/QNTravelGallery.h"

#include "platform/RecordRegistry.h"

CITYMEDIA_REGISTER_RECORD(QNTravelGallery)
