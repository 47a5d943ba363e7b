#pragma once

#include <QtGlobal>

namespace testsupport {

// The process's resident set (VmRSS) and its peak (VmHWM), in bytes; 0 where unreadable.
qint64 residentBytes();
qint64 peakResidentBytes();
// Starts the peak again from the present resident set.
void resetPeakResident();

} // namespace testsupport
