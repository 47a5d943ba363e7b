/*
 * Makes the balance record known to the record registry.
 */
#include "services/platformserver/ZRBalanceQuiryInfo.h"

#include "platform/RecordRegistry.h"

CITYMEDIA_REGISTER_RECORD(ZRBalanceQuiryInfo)
