/*
 * Times the first accepted paint inside the measured process. markMainEntered() stores a start
 * time in a file-level variable, and install() hangs a heap-allocated probe, owned by the
 * application object, on the application as an event filter. The filter sees a paint before the
 * widget does, so it defers the report to a zero timer that prints one line and quits. The
 * application object must exist before install() is called.
 */
#include "FirstPaintProbe.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <ctime>
#include <link.h>
#include <cstdio>

namespace {

long long monotonicNow()
{
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count());
}

long long mainEnteredAt = 0;

// The shared objects in the process (the executable and the loader among them).
int loadedObjects()
{
    int count = 0;
    // Returning 0 keeps the iteration going; a non-zero result would stop it at the first object.
    dl_iterate_phdr([](dl_phdr_info*, size_t, void* data) { return ++*static_cast<int*>(data), 0; }, &count);
    return count;
}

} // namespace

void FirstPaintProbe::markMainEntered()
{
    mainEnteredAt = monotonicNow();
}

FirstPaintProbe::FirstPaintProbe(std::function<bool(QWidget*)> accepts)
    : QObject(QCoreApplication::instance())
    , m_accepts(std::move(accepts))
{
}

void FirstPaintProbe::install(std::function<bool(QWidget*)> accepts)
{
    QCoreApplication::instance()->installEventFilter(new FirstPaintProbe(std::move(accepts)));
}

bool FirstPaintProbe::eventFilter(QObject* watched, QEvent* event)
{
    if (m_seen || event->type() != QEvent::Paint || !watched->isWidgetType())
        return false;
    auto* widget = static_cast<QWidget*>(watched);
    if (!m_accepts(widget))
        return false;
    // Set before the report is queued, so later paints cannot queue a second line.
    m_seen = true;
    // A guarded pointer, because the window may be gone when the timer fires; the size is then
    // printed as 0 by 0.
    const QPointer<QWidget> window = widget->window();
    QTimer::singleShot(0, [window] {
        const long long paintedAt = monotonicNow();
        timespec cpu{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpu);
        std::printf("painted %lld %lld %d %d %d %lld\n", mainEnteredAt, paintedAt, window ? window->width() : 0,
                    window ? window->height() : 0, loadedObjects(), cpu.tv_sec * 1000000000LL + cpu.tv_nsec);
        std::fflush(stdout);
        QCoreApplication::quit();
    });
    return false;
}
