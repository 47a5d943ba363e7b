#pragma once

// The process's resident set and its peak, read from /proc/self/status as the Qt tests'
// helper reads them; the core's tests have no Qt.
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

namespace rtsp_test {

// A field of /proc/self/status in bytes ("VmRSS", "VmHWM"); 0 where unreadable.
inline int64_t StatusBytes(const std::string& field)
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.compare(0, field.size() + 1, field + ":") == 0)
            return std::strtoll(line.c_str() + field.size() + 1, nullptr, 10) * 1024;
    return 0;
}

inline int64_t ResidentBytes() { return StatusBytes("VmRSS"); }
inline int64_t PeakResidentBytes() { return StatusBytes("VmHWM"); }

// Starts the peak again from the present resident set.
inline void ResetPeakResident() { std::ofstream("/proc/self/clear_refs") << "5"; }

}  // namespace rtsp_test
