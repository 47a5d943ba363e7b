/*
 * Runs geometry, opacity and plain step animations on the event loop and records each completion
 * with its flag: true for a run to the end, false for one that was replaced.
 */
#include "platform/Animation.h"
#include "tests/support/TestHelpers.h"

#include <gtest/gtest.h>

#include <QWidget>

using namespace platform;

TEST(Animation, RunsToTheEndAndCompletesOnce)
{
    QWidget widget;
    widget.setGeometry(0, 0, 10, 10);
    QList<bool> completions;
    Animation::animateGeometry(&widget, QRect(100, 50, 20, 20), 0.1, [&](bool finished) { completions << finished; });
    EXPECT_EQ(widget.geometry().topLeft(), QPoint(0, 0)) << "nothing waits";
    ASSERT_TRUE(testsupport::waitUntil([&] { return !completions.isEmpty(); }, 2000));
    // Gives a second completion, if there were one, time to show up.
    testsupport::runEventLoop(50);
    EXPECT_EQ(completions, QList<bool>{true});
    EXPECT_EQ(widget.geometry(), QRect(100, 50, 20, 20));
}

TEST(Animation, ANewerAnimationOfTheSameKeyStopsTheOlderOne)
{
    QWidget widget;
    QList<bool> first;
    QList<bool> second;
    Animation::animateOpacity(&widget, 0.0, 0.5, [&](bool f) { first << f; });
    Animation::animateOpacity(&widget, 0.5, 0.05, [&](bool f) { second << f; });
    // The older animation completes with false inside the call that starts the newer one, before
    // any event runs.
    EXPECT_EQ(first, QList<bool>{false});
    ASSERT_TRUE(testsupport::waitUntil([&] { return !second.isEmpty(); }, 2000));
    EXPECT_EQ(second, QList<bool>{true});
    EXPECT_DOUBLE_EQ(Animation::opacity(&widget), 0.5);
}

TEST(Animation, ZeroDurationAndDestroyedContext)
{
    int steps = 0;
    bool done = false;
    QObject context;
    // With no duration the single step, at 1.0, and the completion run within the call, and there
    // is no animation to return.
    EXPECT_EQ(Animation::animate(
                  &context, 0,
                  [&](double t) {
                      EXPECT_EQ(t, 1.0);
                      ++steps;
                  },
                  [&](bool f) { done = f; }),
              nullptr);
    EXPECT_EQ(steps, 1);
    EXPECT_TRUE(done);

    auto* gone = new QObject;
    QList<bool> completions;
    // Deleting the context drops the completion altogether; it is not called with false either.
    Animation::animate(gone, 1.0, {}, [&](bool f) { completions << f; });
    delete gone;
    EXPECT_TRUE(completions.isEmpty()) << "nothing runs for a context that is gone";
}
