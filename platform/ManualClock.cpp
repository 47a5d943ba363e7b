/*
 * Steps a hand-driven time through the waiting entries, one due time after another, up to the
 * target.
 */
#include "platform/ManualClock.h"

#include <algorithm>

namespace platform {

ManualClock::ManualClock(qint64 start, QObject* parent)
    : Clock(parent)
    , m_now(start)
{
}

void ManualClock::advance(qint64 ms)
{
    const qint64 target = m_now.load() + std::max<qint64>(0, ms);
    for (std::optional<qint64> due = nextDue(); due && *due <= target; due = nextDue()) {
        // An entry already overdue must not turn the time back.
        m_now.store(std::max(m_now.load(), *due));
        runNext();
    }
    m_now.store(std::max(m_now.load(), target));
}

} // namespace platform
