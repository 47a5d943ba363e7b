/*
 * Only registers the banner page type; nothing here reads JSON.
 */
#include "services/station/QNVideoViewsModel.h"

#include "platform/RecordMapper.h"
#include "platform/RecordRegistry.h"

CITYMEDIA_REGISTER_RECORD(QNVideoViewsModel)
