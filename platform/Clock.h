#pragma once

#include "platform/CallbackContext.h"

#include <QObject>
#include <QPointer>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <utility>

class QTimer;

namespace platform {

// The time line that timers and dispatchAfter run on: milliseconds of a monotonic clock, and
// entries that run on the main thread once the clock reaches their due time, earliest first and,
// at the same time, in the order they were scheduled. This class is the real clock (the
// system's steady clock, woken by one precise Qt timer); a test installs a ManualClock with
// setCurrent() so that time only moves when the test says so.
class Clock : public QObject {
    Q_OBJECT
public:
    using Id = quint64;
    // A due time that never comes (a paused timer).
    static constexpr qint64 DistantFuture = std::numeric_limits<qint64>::max();

    explicit Clock(QObject* parent = nullptr);
    ~Clock() override;

    // The clock that new timers and dispatchAfter use: the system clock unless a test set
    // another. setCurrent(nullptr) restores the system clock; timers keep the clock they
    // were made on.
    static Clock& current();
    static void setCurrent(Clock* clock);

    // Milliseconds on this clock's time line.
    virtual qint64 now() const;

    // Runs fn once the clock reaches due (main thread only). With a context, nothing runs
    // when the context is gone by then. Returns an id for cancel().
    Id schedule(qint64 due, std::function<void()> fn, const QObject* context = nullptr);
    Id scheduleAfter(qint64 delayMs, std::function<void()> fn, const QObject* context = nullptr);
    void cancel(Id id);
    qsizetype pendingCount() const { return qsizetype(m_entries.size()); }

protected:
    // The earliest due time, if anything waits.
    std::optional<qint64> nextDue() const;
    // Takes the earliest entry out and runs it.
    void runNext();
    // The set of entries changed: the real clock re-arms its wake-up.
    virtual void entriesChanged();

private:
    struct Entry {
        std::function<void()> fn;
        CallbackContext context;
    };
    using Key = std::pair<qint64, Id>;

    void wake();

    std::map<Key, Entry> m_entries;
    std::map<Id, qint64> m_dueOf;
    Id m_nextId = 1;
    QTimer* m_wakeup = nullptr;
};

} // namespace platform
