#include "platform/Clock.h"
#include "platform/Dispatch.h"
#include "platform/ManualClock.h"
#include "platform/ScrollView.h"
#include "platform/Timer.h"
#include "tests/support/ManualAnimationDriver.h"
#include "tests/support/TestHelpers.h"

#include <gtest/gtest.h>

#include <QPointer>
#include <QThread>
#include <QWidget>

using namespace platform;

namespace {

// Installs a manual clock for one test.
struct ManualClockFixture : ::testing::Test {
    ManualClock clock{1000};
    ManualClockFixture() { Clock::setCurrent(&clock); }
    ~ManualClockFixture() override { Clock::setCurrent(nullptr); }
};

} // namespace

TEST_F(ManualClockFixture, EntriesRunAtTheirOwnTimeInOrderAndOnlyWhileTheirContextLives)
{
    QList<std::pair<QString, qint64>> ran;
    const auto note = [&](const char* what) {
        return [&ran, what, this] { ran.append({QString::fromLatin1(what), clock.now()}); };
    };
    auto* context = new QObject;
    clock.scheduleAfter(300, note("c"));
    clock.scheduleAfter(100, note("a"));
    clock.scheduleAfter(100, note("b")); // same time: in the order scheduled
    clock.scheduleAfter(200, note("dropped"), context);
    const Clock::Id cancelled = clock.scheduleAfter(150, note("cancelled"));
    // Scheduled by an entry within the span: runs in the same advance, at its own time.
    clock.scheduleAfter(250, [&, this] { clock.scheduleAfter(20, note("chained")); });
    clock.cancel(cancelled);
    delete context;

    clock.advance(99);
    EXPECT_TRUE(ran.isEmpty());
    clock.advance(500);
    const QList<std::pair<QString, qint64>> expected{{"a", 1100}, {"b", 1100}, {"chained", 1270}, {"c", 1300}};
    EXPECT_EQ(ran, expected);
    EXPECT_EQ(clock.now(), 1599);
    EXPECT_EQ(clock.pendingCount(), 0);

    // dispatchAfter runs on the current clock, from the main thread or any other.
    int fired = 0;
    auto* gone = new QObject;
    dispatchAfter(10, [&] { ++fired; });
    dispatchAfter(10, gone, [&] { ++fired; });
    delete gone;
    QThread* worker = QThread::create([&] { dispatchAfter(10, [&] { fired += 10; }); });
    worker->start();
    worker->wait();
    delete worker;
    testsupport::processEvents(); // the worker's entry reaches the main thread
    clock.advance(9);
    EXPECT_EQ(fired, 0);
    clock.advance(1);
    EXPECT_EQ(fired, 11);
}

TEST(Clock, TheSystemClockRunsWhatIsDueFromTheEventLoop)
{
    Clock& system = Clock::current();
    QList<int> order;
    // Due times from one reading, so the order does not hang on how long the calls take.
    const qint64 start = system.now();
    system.schedule(start + 5, [&] { order << 2; });
    system.schedule(start, [&] { order << 1; });
    const Clock::Id never = system.scheduleAfter(Clock::DistantFuture, [&] { order << 3; });
    EXPECT_TRUE(order.isEmpty()) << "never at once";
    ASSERT_TRUE(testsupport::waitUntil([&] { return order.size() == 2; }));
    EXPECT_EQ(order, (QList<int>{1, 2}));
    system.cancel(never);
}

TEST_F(ManualClockFixture, TimerFireDatesPausesAndInvalidation)
{
    struct Step {
        qint64 at; // on the clock, from the timer's start
        std::function<void(Timer&)> op;
    };
    struct Case {
        const char* name;
        qint64 interval;
        bool repeats;
        QList<Step> steps;
        qint64 runFor;
        QList<qint64> fires; // from the timer's start
        bool validAfter;
    };
    const auto pause = [](Timer& t) { t.pauseTimer(); };
    const auto resume = [](Timer& t) { t.resumeTimer(); };
    const auto invalidate = [](Timer& t) { t.invalidate(); };
    const Case cases[] = {
        {"one-shot", 100, false, {}, 1000, {100}, false},
        {"repeating", 100, true, {}, 350, {100, 200, 300}, true},
        {"zero one-shot fires at the next advance", 0, false, {}, 0, {0}, false},
        {"paused", 100, true, {{150, pause}}, 1000, {100}, true},
        {"resumed now", 100, true, {{150, pause}, {500, resume}}, 750, {100, 500, 600, 700}, true},
        {"resumed after an interval",
         100,
         true,
         {{150, [](Timer& t) { t.resumeTimerAfterTimeInterval(250); }}},
         600,
         {100, 400, 500, 600},
         true},
        {"fire date set earlier",
         1000,
         true,
         {{0, [](Timer& t) { t.setFireDate(t.clock()->now() + 300); }}},
         1400,
         {300, 1300},
         true},
        {"invalidated", 100, true, {{250, invalidate}}, 1000, {100, 200}, false},
        {"invalid timers ignore resuming", 100, false, {{150, resume}, {160, pause}}, 1000, {100}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const qint64 start = clock.now();
        QList<qint64> fires;
        std::shared_ptr<Timer> timer = Timer::scheduledTimerWithBlock(
            c.interval, [&] { fires << clock.now() - start; }, c.repeats);
        for (const Step& step : c.steps)
            clock.schedule(start + step.at, [&timer, op = step.op] { op(*timer); });
        clock.advance(c.runFor);
        EXPECT_EQ(fires, c.fires);
        EXPECT_EQ(timer->isValid(), c.validAfter);
        timer->invalidate();
        clock.advance(1);
        EXPECT_EQ(clock.pendingCount(), 0);
    }
}

TEST_F(ManualClockFixture, AScheduledTimerIsHeldByItsClockUntilInvalidated)
{
    int ticks = 0;
    std::weak_ptr<Timer> weak = Timer::scheduledTimerWithBlock(
        100, [&] { ++ticks; }, true);
    clock.advance(250);
    EXPECT_EQ(ticks, 2);
    ASSERT_FALSE(weak.expired());
    weak.lock()->invalidate();
    EXPECT_TRUE(weak.expired());

    // A timer made on a clock stays on it when the current clock changes.
    std::shared_ptr<Timer> onManual = Timer::scheduledTimerWithBlock(
        100, [&] { ++ticks; }, false);
    Clock::setCurrent(nullptr);
    EXPECT_EQ(onManual->clock(), &clock);
    Clock::setCurrent(&clock);
    clock.advance(100);
    EXPECT_EQ(ticks, 3);
}

TEST_F(ManualClockFixture, BlockTimerHoldsItsOwnerWeakly)
{
    auto* owner = new QObject;
    int ticks = 0;
    std::shared_ptr<Timer> timer = Timer::scheduledTimerWithBlock(
        100, [&] { ++ticks; }, true, owner);
    clock.advance(100);
    EXPECT_EQ(ticks, 1);
    delete owner;
    EXPECT_FALSE(timer->isValid()) << "the owner's end ends the timer";
    clock.advance(500);
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(clock.pendingCount(), 0);
}

TEST_F(ManualClockFixture, TargetTimerKeepsItsWidgetAliveUntilInvalidated)
{
    // The host goes: the target lives on, hidden and without a parent, and keeps ticking.
    auto* host = new QWidget;
    auto* target = new QWidget(host);
    host->show();
    QPointer<QWidget> guard(target);
    int ticks = 0;
    std::shared_ptr<Timer> timer = Timer::scheduledTimer(
        100, target, [&] { ++ticks; }, true);
    delete host;
    ASSERT_FALSE(guard.isNull());
    EXPECT_EQ(guard->parent(), nullptr);
    EXPECT_FALSE(guard->isVisible());
    clock.advance(200);
    EXPECT_EQ(ticks, 2);
    timer->invalidate();
    testsupport::processEvents();
    EXPECT_TRUE(guard.isNull()) << "gone with the timer";

    // A one-shot timer lets go of its target once it fired.
    host = new QWidget;
    guard = new QWidget(host);
    Timer::scheduledTimer(
        100, guard, [&] { ++ticks; }, false);
    delete host;
    ASSERT_FALSE(guard.isNull());
    clock.advance(100);
    EXPECT_EQ(ticks, 3);
    testsupport::processEvents();
    EXPECT_TRUE(guard.isNull());

    // A target taken in by another parent belongs to it: invalidating does not delete it.
    QWidget first;
    QWidget second;
    auto* moved = new QWidget(&first);
    guard = moved;
    timer = Timer::scheduledTimer(
        100, moved, [&] { ++ticks; }, true);
    moved->setParent(&second);
    timer->invalidate();
    testsupport::processEvents();
    EXPECT_EQ(guard.data(), moved);

    // A target the timer is told to hold alone leaves its parent and goes with the timer.
    auto* released = new QObject(&first);
    QPointer<QObject> releasedGuard(released);
    timer = Timer::scheduledTimer(
        100, released, [&] { ++ticks; }, true);
    timer->holdTargetAlone();
    EXPECT_EQ(released->parent(), nullptr);
    clock.advance(100);
    EXPECT_EQ(ticks, 4);
    timer->invalidate();
    testsupport::processEvents();
    EXPECT_TRUE(releasedGuard.isNull());

    // A target deleted outright ends its timer.
    timer = Timer::scheduledTimer(
        100, moved, [&] { ++ticks; }, true);
    delete moved;
    EXPECT_FALSE(timer->isValid());
    clock.advance(500);
    EXPECT_EQ(ticks, 4);
}

TEST_F(ManualClockFixture, AnimationsFollowTheManualClockWithItsDriverInTimeOrderWithTimers)
{
    testsupport::ManualAnimationDriver animations(clock);
    ScrollView view;
    view.resize(100, 100);
    view.setContentSize(QSizeF(100, 1000));
    QList<std::pair<QString, double>> seen;
    QObject::connect(&view, &ScrollView::didEndScrollingAnimation, [&] {
        seen.append({"end", view.contentOffset().y()});
    });
    // A timer due in the middle of the 0.3 s scroll sees it half way.
    Timer::scheduledTimerWithBlock(
        150,
        [&] {
            seen.append({"timer", view.contentOffset().y()});
        },
        false);
    view.setContentOffset(QPointF(0, 300), true);

    animations.advance(100);
    ASSERT_EQ(seen.size(), 0);
    animations.advance(100);
    ASSERT_EQ(seen.size(), 1);
    EXPECT_GT(seen[0].second, 0);
    EXPECT_LT(seen[0].second, 300);
    animations.advance(200);
    ASSERT_EQ(seen.size(), 2);
    EXPECT_EQ(seen[1], std::make_pair(QStringLiteral("end"), 300.0));
}
