#pragma once

#include "platform/Clock.h"

#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>

namespace platform {

// The phone's timer on a Clock (the current one when it is made), on the main thread. A
// scheduled timer is held by its clock until it is invalidated, whether or not anyone keeps
// the pointer; a one-shot timer invalidates itself after it fired. Two forms:
// - target form: calls action on target and keeps target alive until the timer is invalidated:
//   when the target's parent goes away the timer takes the target out of it and deletes it
//   once invalidated, as it does when told to hold it alone (a target deleted outright
//   invalidates the timer);
// - block form: runs the block; an owner given with it is held weakly, and once the owner is
//   gone the timer invalidates itself instead of running.
// The fire date is a time on the clock: setting it to Clock::DistantFuture pauses the timer,
// setting it to now (or later) resumes it. A repeating timer's next fire date is one interval
// after the last, moved past now when the clock was late.
class Timer : public QObject, public std::enable_shared_from_this<Timer> {
    Q_OBJECT
public:
    using Action = std::function<void()>;

    static std::shared_ptr<Timer> scheduledTimer(qint64 intervalMs, QObject* target, Action action, bool repeats);
    static std::shared_ptr<Timer> scheduledTimerWithBlock(qint64 intervalMs, Action block, bool repeats,
                                                          const QObject* owner = nullptr);
    ~Timer() override;

    bool isValid() const { return m_valid && m_clock; }
    // Stops the timer for good and lets go of its target; nothing on an invalid timer.
    void invalidate();

    qint64 timeInterval() const { return m_interval; }
    bool repeats() const { return m_repeats; }
    Clock* clock() const { return m_clock; }
    qint64 fireDate() const { return m_fireDate; }
    // Nothing on an invalid timer.
    void setFireDate(qint64 date);

    // Pause and resume by the fire date: the distant future, now, or now + intervalMs.
    void pauseTimer();
    void resumeTimer();
    void resumeTimerAfterTimeInterval(qint64 intervalMs);

    // Target form: the timer alone holds its target from now on (taken out of its parent, which
    // may then go), and deletes it once invalidated. Nothing on an invalid timer.
    void holdTargetAlone();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Timer(qint64 intervalMs, bool repeats);
    static std::shared_ptr<Timer> make(qint64 intervalMs, bool repeats);
    void arm();
    void fired();
    void holdTarget(QObject* target);
    void followParentOfTarget();
    void keepTarget();

    QPointer<Clock> m_clock;
    qint64 m_interval = 0;
    bool m_repeats = false;
    bool m_valid = true;
    qint64 m_fireDate = 0;
    Clock::Id m_entry = 0;
    Action m_action;

    // Block form.
    QPointer<const QObject> m_owner;
    bool m_hasOwner = false;

    // Target form.
    QPointer<QObject> m_target;
    bool m_hasTarget = false;
    bool m_keepsTarget = false; // the target's parent went: the timer alone holds it
    QPointer<QObject> m_targetParent;
    QMetaObject::Connection m_parentGone;
};

} // namespace platform
