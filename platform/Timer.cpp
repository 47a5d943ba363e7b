/*
 * Fires an action at a date on a Clock, once or again and again, and ties the timer's life to a
 * target or an owner. The factories build the timer, fill in its action and holder, and only then
 * arm it. Arming schedules a clock entry whose closure shares ownership of the timer, and a due
 * entry leads to fired(), which re-arms or invalidates. A change of fire date goes through arm()
 * again. invalidate() is the one way to stop: it drops the entry, the action and the target.
 */
#include "platform/Timer.h"

#include <QEvent>
#include <QWidget>

#include <algorithm>

namespace platform {

namespace {

// Compares before adding, so a huge interval cannot overflow: from 1000 with an interval of
// DistantFuture gives DistantFuture, while from 1000 with 250 gives 1250.
qint64 timerDateAfter(qint64 from, qint64 intervalMs)
{
    return intervalMs >= Clock::DistantFuture - from ? Clock::DistantFuture : from + intervalMs;
}

} // namespace

Timer::Timer(qint64 intervalMs, bool repeats)
    : m_clock(&Clock::current())
    // A repeating timer of no interval would never let the clock move on.
    , m_interval(std::max<qint64>(repeats ? 1 : 0, intervalMs))
    , m_repeats(repeats)
{
    m_fireDate = timerDateAfter(m_clock->now(), m_interval);
}

Timer::~Timer()
{
    if (m_target) {
        m_target->removeEventFilter(this);
        if (m_keepsTarget)
            m_target->deleteLater();
    }
}

std::shared_ptr<Timer> Timer::make(qint64 intervalMs, bool repeats)
{
    // The constructor is private, so std::make_shared cannot call it. The shared pointer has to
    // exist before arm(), which uses shared_from_this().
    return std::shared_ptr<Timer>(new Timer(intervalMs, repeats));
}

std::shared_ptr<Timer> Timer::scheduledTimer(qint64 intervalMs, QObject* target, Action action, bool repeats)
{
    std::shared_ptr<Timer> timer = make(intervalMs, repeats);
    timer->m_action = std::move(action);
    timer->holdTarget(target);
    timer->arm();
    return timer;
}

std::shared_ptr<Timer> Timer::scheduledTimerWithBlock(qint64 intervalMs, Action block, bool repeats,
                                                      const QObject* owner)
{
    std::shared_ptr<Timer> timer = make(intervalMs, repeats);
    timer->m_action = std::move(block);
    timer->m_owner = owner;
    // Remembered apart from the pointer, which is null both when no owner was given and when the
    // owner is gone.
    timer->m_hasOwner = owner != nullptr;
    if (owner) {
        Timer* raw = timer.get();
        // Captures the bare pointer with the timer as context: the connection ends with the timer
        // and does not keep it alive.
        connect(owner, &QObject::destroyed, raw, [raw] { raw->invalidate(); });
    }
    timer->arm();
    return timer;
}

void Timer::holdTarget(QObject* target)
{
    m_target = target;
    m_hasTarget = target != nullptr;
    if (!target)
        return;
    target->installEventFilter(this);
    connect(target, &QObject::destroyed, this, [this] { invalidate(); });
    followParentOfTarget();
}

void Timer::followParentOfTarget()
{
    disconnect(m_parentGone);
    m_targetParent = m_target ? m_target->parent() : nullptr;
    // A parent emits destroyed before it deletes its children, which leaves keepTarget() time to
    // take the target out.
    if (m_targetParent)
        m_parentGone = connect(m_targetParent, &QObject::destroyed, this, [this] { keepTarget(); });
}

void Timer::holdTargetAlone()
{
    keepTarget();
}

void Timer::keepTarget()
{
    // The parent is on its way out and would take the target with it: the timer keeps it.
    if (!m_target || !isValid())
        return;
    if (auto* widget = qobject_cast<QWidget*>(m_target.data()))
        widget->setParent(nullptr);
    else
        m_target->setParent(nullptr);
    m_keepsTarget = true;
}

bool Timer::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_target && event->type() == QEvent::ParentChange) {
        followParentOfTarget();
        // Taken in again: the new parent owns it.
        if (m_target->parent())
            m_keepsTarget = false;
    }
    return QObject::eventFilter(watched, event);
}

void Timer::arm()
{
    if (!isValid())
        return;
    const std::shared_ptr<Timer> self = shared_from_this();
    if (m_entry)
        m_clock->cancel(std::exchange(m_entry, 0));
    // The entry holds the timer: a scheduled timer lives until it is invalidated.
    m_entry = m_clock->schedule(m_fireDate, [self] {
        // This entry has been used up, so arm() and invalidate() must not cancel it.
        self->m_entry = 0;
        self->fired();
    });
}

void Timer::fired()
{
    if (!isValid())
        return;
    if ((m_hasOwner && !m_owner) || (m_hasTarget && !m_target)) {
        invalidate();
        return;
    }
    const std::shared_ptr<Timer> self = shared_from_this();
    // Re-armed before the action runs, so a pause, new date or invalidation made by the action
    // stands.
    if (m_repeats) {
        const qint64 now = m_clock->now();
        // Skips missed dates but stays on the grid: due at 1000, interval 100, now 1350 gives
        // 1100, then adds (250 / 100 + 1) * 100 = 300, so 1400.
        qint64 next = m_fireDate + m_interval;
        if (next <= now)
            next += ((now - next) / m_interval + 1) * m_interval;
        m_fireDate = next;
        arm();
    }
    // A copy: the action may invalidate the timer, which lets go of it.
    const Action action = m_action;
    if (action)
        action();
    if (!m_repeats)
        invalidate();
}

void Timer::invalidate()
{
    if (!m_valid)
        return;
    // Cancelling the entry may drop the last other reference; this one keeps the timer alive to
    // the end of the method.
    const std::shared_ptr<Timer> self = weak_from_this().lock();
    m_valid = false;
    if (m_clock && m_entry)
        m_clock->cancel(std::exchange(m_entry, 0));
    m_action = nullptr;
    disconnect(m_parentGone);
    if (m_target) {
        m_target->removeEventFilter(this);
        // The timer alone held it: it goes now (later, since it may be the caller).
        if (m_keepsTarget)
            m_target->deleteLater();
    }
    m_keepsTarget = false;
    m_target = nullptr;
    m_owner = nullptr;
}

void Timer::setFireDate(qint64 date)
{
    if (!isValid())
        return;
    m_fireDate = date;
    arm();
}

void Timer::pauseTimer()
{
    setFireDate(Clock::DistantFuture);
}

void Timer::resumeTimer()
{
    if (isValid())
        setFireDate(m_clock->now());
}

void Timer::resumeTimerAfterTimeInterval(qint64 intervalMs)
{
    if (isValid())
        setFireDate(timerDateAfter(m_clock->now(), std::max<qint64>(0, intervalMs)));
}

} // namespace platform
