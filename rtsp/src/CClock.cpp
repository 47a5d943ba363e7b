/*
 * Implements the default clock with steady_clock, so changes to the wall time do not move it.
 */
#include "CClock.h"

#include <chrono>
#include <thread>

namespace rtsp {

CClock& CClock::System()
{
    static CClock clock;
    return clock;
}

int64_t CClock::NowMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void CClock::SleepMs(int64_t ms)
{
    // Zero or negative waits return at once.
    if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

}  // namespace rtsp
