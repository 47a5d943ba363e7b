#pragma once

#include "platform/ManualClock.h"

#include <QAnimationDriver>

namespace testsupport {

// Runs Qt's animations (scrolling, fades, slides) on a manual clock for one test: installed
// while it lives; advance() moves the clock in frames of at most 16 ms and steps the
// animations after each frame, so timers and animations interleave in time order.
class ManualAnimationDriver : public QAnimationDriver {
public:
    static constexpr qint64 FrameMs = 16;

    explicit ManualAnimationDriver(platform::ManualClock& clock);
    ~ManualAnimationDriver() override;

    void advance(qint64 ms);
    qint64 elapsed() const override;

protected:
    void start() override;

private:
    void step();

    platform::ManualClock& m_clock;
    qint64 m_startedAt = 0;
};

} // namespace testsupport
