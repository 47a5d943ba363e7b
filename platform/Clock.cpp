#include "platform/Clock.h"

#include <QCoreApplication>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <chrono>

namespace platform {

namespace {
// The clock a test installed; nullptr means the system clock.
std::atomic<Clock*> installedClock{nullptr};
// The real clock sleeps at most this long before it looks again.
constexpr qint64 LongestWaitMs = 24 * 60 * 60 * 1000;
} // namespace

Clock::Clock(QObject* parent)
    : QObject(parent)
{
}

Clock::~Clock()
{
    Clock* self = this;
    installedClock.compare_exchange_strong(self, nullptr);
    // Entries may hold the last reference to a timer: let them go after the tables are empty.
    const auto entries = std::move(m_entries);
    m_entries.clear();
    m_dueOf.clear();
}

Clock& Clock::current()
{
    if (Clock* installed = installedClock.load())
        return *installed;
    static Clock* const system = [] {
        auto* clock = new Clock;
        // Its wake-up timer runs on the main thread, whichever thread asked first.
        if (QCoreApplication* app = QCoreApplication::instance(); app && clock->thread() != app->thread())
            clock->moveToThread(app->thread());
        return clock;
    }();
    return *system;
}

void Clock::setCurrent(Clock* clock)
{
    installedClock.store(clock);
}

qint64 Clock::now() const
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

Clock::Id Clock::schedule(qint64 due, std::function<void()> fn, const QObject* context)
{
    const Id id = m_nextId++;
    m_entries.emplace(Key{due, id}, Entry{std::move(fn), CallbackContext(context)});
    m_dueOf.emplace(id, due);
    entriesChanged();
    return id;
}

Clock::Id Clock::scheduleAfter(qint64 delayMs, std::function<void()> fn, const QObject* context)
{
    const qint64 start = now();
    const qint64 delay = std::max<qint64>(0, delayMs);
    const qint64 due = delay >= DistantFuture - start ? DistantFuture : start + delay;
    return schedule(due, std::move(fn), context);
}

void Clock::cancel(Id id)
{
    const auto it = m_dueOf.find(id);
    if (it == m_dueOf.end())
        return;
    auto node = m_entries.extract(Key{it->second, id});
    m_dueOf.erase(it);
    entriesChanged();
    // node (and whatever its function holds) goes here, after the tables are consistent.
}

std::optional<qint64> Clock::nextDue() const
{
    if (m_entries.empty())
        return std::nullopt;
    return m_entries.begin()->first.first;
}

void Clock::runNext()
{
    if (m_entries.empty())
        return;
    auto node = m_entries.extract(m_entries.begin());
    m_dueOf.erase(node.key().second);
    const Entry& entry = node.mapped();
    if (entry.context.isGone())
        return;
    if (entry.fn)
        entry.fn();
}

void Clock::wake()
{
    const qint64 reached = now();
    // Only what was waiting when the clock woke: anything scheduled by these runs waits for the
    // next turn of the event loop, so a run that schedules itself again cannot starve it.
    const Id firstNew = m_nextId;
    while (!m_entries.empty()) {
        const Key& key = m_entries.begin()->first;
        if (key.first > reached || key.second >= firstNew)
            break;
        runNext();
    }
    entriesChanged();
}

void Clock::entriesChanged()
{
    if (!m_wakeup) {
        m_wakeup = new QTimer(this);
        m_wakeup->setSingleShot(true);
        m_wakeup->setTimerType(Qt::PreciseTimer);
        connect(m_wakeup, &QTimer::timeout, this, &Clock::wake);
    }
    const std::optional<qint64> due = nextDue();
    if (!due || *due == DistantFuture) {
        m_wakeup->stop();
        return;
    }
    m_wakeup->start(int(std::clamp<qint64>(*due - now(), 0, LongestWaitMs)));
}

} // namespace platform
