/*
 * Tests done() before the deadline, so a condition that already holds succeeds even with a timeout
 * of 0.
 */
#include "bench/support/SpinUntil.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

bool spinUntil(const std::function<bool()>& done, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        QThread::usleep(200);
    }
    return true;
}
