#include "services/station/QNInvestigation.h"

#include "platform/RecordRegistry.h"

CITYMEDIA_REGISTER_RECORD(QNInvestigation)
