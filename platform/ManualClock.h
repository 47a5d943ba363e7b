#pragma once

#include "platform/Clock.h"

#include <atomic>

namespace platform {

// A clock for tests: its time stands still until advance() moves it. Install it with
// Clock::setCurrent(&clock); it uninstalls itself when destroyed.
class ManualClock : public Clock {
    Q_OBJECT
public:
    explicit ManualClock(qint64 start = 0, QObject* parent = nullptr);

    qint64 now() const override { return m_now.load(); }

    // Moves the time on by ms. Every entry that falls due on the way runs at its own due time
    // (now() reads that time while it runs), in order, including entries those runs schedule
    // within the span, such as the next tick of a repeating timer.
    void advance(qint64 ms);

    // When the earliest entry falls due; nullopt when none waits.
    using Clock::nextDue;

protected:
    void entriesChanged() override {}

private:
    std::atomic<qint64> m_now;
};

} // namespace platform
