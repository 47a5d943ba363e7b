/*
 * Drives Qt's animations from a ManualClock instead of real time: advance moves the clock and
 * steps, and Qt reads the new time through elapsed.
 */
#include "tests/support/ManualAnimationDriver.h"

#include <QCoreApplication>

namespace testsupport {

ManualAnimationDriver::ManualAnimationDriver(platform::ManualClock& clock)
    : m_clock(clock)
{
    install();
}

ManualAnimationDriver::~ManualAnimationDriver()
{
    uninstall();
}

qint64 ManualAnimationDriver::elapsed() const
{
    return isRunning() ? m_clock.now() - m_startedAt : 0;
}

void ManualAnimationDriver::start()
{
    // Set before the base class marks the driver as running, since elapsed measures from it from
    // then on.
    m_startedAt = m_clock.now();
    QAnimationDriver::start();
}

void ManualAnimationDriver::step()
{
    // Animations register and start through posted calls.
    QCoreApplication::sendPostedEvents();
    if (isRunning())
        QAnimationDriver::advance();
    QCoreApplication::sendPostedEvents();
}

void ManualAnimationDriver::advance(qint64 ms)
{
    // Animations already posted start at the present time, before the clock moves.
    step();
    while (ms > 0) {
        // 40 ms run as frames of 16, 16 and 8.
        const qint64 frame = std::min(ms, FrameMs);
        m_clock.advance(frame);
        ms -= frame;
        step();
    }
}

} // namespace testsupport
