#pragma once

#include <cstdint>

namespace rtsp {

// The session's time line: a monotonic millisecond clock and a sleep on it. The
// process-wide instance is the system's steady clock; tests hand a session their own.
class CClock {
public:
    CClock() = default;
    virtual ~CClock() = default;
    CClock(const CClock&) = delete;
    CClock& operator=(const CClock&) = delete;

    static CClock& System();

    virtual int64_t NowMs();
    virtual void SleepMs(int64_t ms);
};

}  // namespace rtsp
