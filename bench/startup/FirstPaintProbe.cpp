#include "FirstPaintProbe.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <cstdio>

namespace {

long long monotonicNow()
{
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count());
}

long long mainEnteredAt = 0;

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
    m_seen = true;
    const QPointer<QWidget> window = widget->window();
    QTimer::singleShot(0, [window] {
        std::printf("painted %lld %lld %d %d\n", mainEnteredAt, monotonicNow(), window ? window->width() : 0,
                    window ? window->height() : 0);
        std::fflush(stdout);
        QCoreApplication::quit();
    });
    return false;
}
