/*
 * Clicks on plain widgets with simulated mouse events and counts the calls a tap recogniser makes.
 * The first test covers where a tap counts: on the view, on its child, but not elsewhere, not
 * after a drag and not once removed. The second makes a single tap wait for a double tap, with a
 * manual clock so that the 0.35-second limit is tested to the millisecond.
 */
#include "platform/TapGestureRecognizer.h"
#include "platform/ManualClock.h"
#include "tests/support/TestHelpers.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>

using namespace platform;

TEST(TapGestureRecognizer, TapsOnTheViewAndItsSubviewsAreRecognised)
{
    QWidget view;
    view.resize(200, 200);
    auto* child = new QLabel(QStringLiteral("child"), &view);
    child->setGeometry(50, 50, 80, 30);
    QWidget outside;
    outside.resize(50, 50);
    view.show();
    outside.show();

    int taps = 0;
    TapGestureRecognizer tap([&](TapGestureRecognizer*) { ++taps; });
    tap.addToView(&view);
    QTest::mouseClick(&view, Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mouseClick(child, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseClick(&outside, Qt::LeftButton, {}, QPoint(5, 5));
    testsupport::processEvents();
    EXPECT_EQ(taps, 2);
    // The last counted tap was at (5, 5) in the child, which sits at (50, 50), so it is (55, 55)
    // in the view. The click outside did not change it.
    EXPECT_EQ(tap.locationInView(&view), QPointF(55, 55));

    // A drag is no tap; a removed recogniser sees nothing.
    QTest::mousePress(&view, Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mouseMove(&view, QPoint(60, 10));
    QTest::mouseRelease(&view, Qt::LeftButton, {}, QPoint(60, 10));
    tap.removeFromView();
    QTest::mouseClick(&view, Qt::LeftButton, {}, QPoint(10, 10));
    testsupport::processEvents();
    EXPECT_EQ(taps, 2);
}

TEST(TapGestureRecognizer, SingleTapWaitsForTheDoubleTapToFail)
{
    QWidget view;
    view.resize(200, 200);
    view.show();
    int singles = 0;
    int doubles = 0;
    TapGestureRecognizer single([&](TapGestureRecognizer*) { ++singles; });
    TapGestureRecognizer twice([&](TapGestureRecognizer*) { ++doubles; });
    twice.setNumberOfTapsRequired(2);
    // Each first tap could start a double tap, so single must hold back until twice has given up.
    single.requireGestureRecognizerToFail(&twice);
    single.addToView(&view);
    twice.addToView(&view);

    ManualClock clock;
    // From here on time passes only through advance(), so the waits do not depend on the speed of
    // the machine.
    Clock::setCurrent(&clock);
    QTest::mouseClick(&view, Qt::LeftButton, {}, QPoint(20, 20));
    // 300 ms is inside the limit, and a second tap one pixel away still belongs to the same double
    // tap.
    clock.advance(300);
    QTest::mouseClick(&view, Qt::LeftButton, {}, QPoint(21, 20));
    testsupport::processEvents();
    EXPECT_EQ(doubles, 1);
    // Waiting well past the limit shows that the single tap was dropped, not merely delayed.
    clock.advance(1000);
    EXPECT_EQ(singles, 0);

    QTest::mouseClick(&view, Qt::LeftButton, {}, QPoint(20, 20));
    // At 349 ms a second tap could still come; one more millisecond reaches 350, and the single
    // tap fires once.
    clock.advance(349);
    EXPECT_EQ(singles, 0) << "still waiting for a second tap";
    clock.advance(1);
    EXPECT_EQ(singles, 1);
    EXPECT_EQ(doubles, 1);

    // Two taps further apart than 0.35 s are two single taps.
    clock.advance(1000);
    QTest::mouseClick(&view, Qt::LeftButton, {}, QPoint(20, 20));
    // The first tap fires alone at 350 ms, so the click after 400 starts a new wait. Together with
    // the earlier one that makes three singles.
    clock.advance(400);
    QTest::mouseClick(&view, Qt::LeftButton, {}, QPoint(21, 20));
    clock.advance(400);
    testsupport::processEvents();
    EXPECT_EQ(singles, 3);
    EXPECT_EQ(doubles, 1);
    // clock is a local object, so the global pointer to it must be cleared before the test ends.
    Clock::setCurrent(nullptr);
}
