#include "platform/Dispatch.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThread>
#include <QTimer>

namespace platform {

void dispatchMain(std::function<void()> fn)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || !fn)
        return;
    QMetaObject::invokeMethod(app, std::move(fn), Qt::QueuedConnection);
}

void dispatchAfter(int msec, std::function<void()> fn)
{
    dispatchMain([msec, fn = std::move(fn)]() mutable {
        QTimer::singleShot(std::max(0, msec), QCoreApplication::instance(), std::move(fn));
    });
}

void dispatchAfter(int msec, const QObject* context, std::function<void()> fn)
{
    QPointer<const QObject> guard(context);
    dispatchAfter(msec, [guard, fn = std::move(fn)]() {
        if (guard)
            fn();
    });
}

bool isMainThread()
{
    QCoreApplication* app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

} // namespace platform
