#pragma once

#include <cstdint>

namespace rtsp {

// Wall-clock time in milliseconds (seconds * 1000 + microseconds / 1000).
int64_t MillisecondClock();

// Prints the round-robin scheduling attributes a thread would get; applies nothing.
void ReportScheduling();

}  // namespace rtsp
