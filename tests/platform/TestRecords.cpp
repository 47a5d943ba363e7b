/*
 * Registers four of the header's records with the record registry, from one source file.
 */
#include "TestRecords.h"

#include "platform/RecordRegistry.h"

CITYMEDIA_REGISTER_RECORD(TestInner)
CITYMEDIA_REGISTER_RECORD(TestOuter)
CITYMEDIA_REGISTER_RECORD(TestDerived)
CITYMEDIA_REGISTER_RECORD(TestHandRead)
