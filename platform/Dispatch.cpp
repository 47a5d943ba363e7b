#include "platform/Dispatch.h"

#include "platform/CallbackContext.h"
#include "platform/Clock.h"
#include "platform/SendGate.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThread>

namespace platform {

void dispatchMain(std::function<void()> fn)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || !fn)
        return;
    // Work queued within a tap's send belongs to it.
    if (SendGate::Token send = isMainThread() ? SendGate::current() : nullptr) {
        fn = [send = std::move(send), fn = std::move(fn)] {
            SendGate::Scope scope(send);
            fn();
        };
    }
    QMetaObject::invokeMethod(app, std::move(fn), Qt::QueuedConnection);
}

void dispatchAfter(int msec, std::function<void()> fn)
{
    dispatchAfter(msec, nullptr, std::move(fn));
}

void dispatchAfter(int msec, const QObject* context, std::function<void()> fn)
{
    if (!fn)
        return;
    // The delay counts from the call, on the current clock; the entry is made on the main thread.
    Clock& clock = Clock::current();
    const qint64 due = clock.now() + std::max(0, msec);
    QPointer<Clock> onClock(&clock);
    auto enter = [onClock, due, guard = CallbackContext(context), fn = std::move(fn)]() mutable {
        if (!onClock || guard.isGone())
            return;
        onClock->schedule(due, std::move(fn), guard.object());
    };
    if (isMainThread())
        enter();
    else
        dispatchMain(std::move(enter));
}

bool isMainThread()
{
    QCoreApplication* app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

} // namespace platform
