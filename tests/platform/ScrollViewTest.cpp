/*
 * Drives a scroll view by direct calls and by synthetic wheel, key and mouse events, then compares
 * its content offset and the delegate callbacks with worked-out values. A shared fixture puts 1000
 * points of content behind a 480-point view, so without insets the offset runs from 0 to 520, and
 * a recording delegate keeps the order of callbacks. Some tests wait in real time for an
 * animation's last callback. The zoom and nested-drag tests install a manual clock instead and
 * step the animations by hand; that clock is global, so they put it back at their end.
 */
#include "platform/ScrollView.h"
#include "platform/ManualClock.h"
#include "platform/ScrollViewDelegate.h"
#include "tests/support/ManualAnimationDriver.h"
#include "tests/support/TestHelpers.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>
#include <QWheelEvent>

using namespace platform;

namespace {

// Writes down delegate callbacks as words in order of arrival, so a test can compare a whole
// gesture with one list.
struct Recorder : ScrollViewDelegate {
    QStringList events;
    bool draggingAtScroll = false;
    void scrollViewDidScroll(ScrollView* v) override
    {
        // A run of scroll callbacks becomes a single entry. An animation's number of steps depends
        // on timing, and without this the exact list comparisons could not hold.
        if (events.isEmpty() || events.last() != "scroll")
            events << "scroll";
        // Read inside the callback, because by the time a test looks the drag may be over. It
        // keeps the value of the latest scroll.
        draggingAtScroll = v->isDragging();
    }
    void scrollViewWillBeginDragging(ScrollView*) override { events << "begin"; }
    void scrollViewDidEndDragging(ScrollView*, bool decelerate) override
    {
        events << (decelerate ? "end-decelerate" : "end");
    }
    void scrollViewDidEndDecelerating(ScrollView*) override { events << "decelerated"; }
    void scrollViewDidEndScrollingAnimation(ScrollView*) override { events << "animated"; }
};

struct ScrollViewFixture : ::testing::Test {
    Recorder recorder; // outlives the view
    ScrollView view;
    void SetUp() override
    {
        view.resize(320, 480);
        view.setContentSize(QSizeF(320, 1000));
        // Set last, so that nothing the resize or the content size causes can enter the recorded
        // events.
        view.setDelegate(&recorder);
    }
};

} // namespace

TEST_F(ScrollViewFixture, SubviewsKeepTheirContentFramesAtAnyOffset)
{
    auto* label = new QLabel(QStringLiteral("row"));
    label->setGeometry(0, 600, 320, 40);
    view.addSubview(label);
    // A subview's widget position is its content position less the offset: 600 - 500 = 100. The
    // content frame must read the same before and after.
    view.setContentOffset(QPointF(0, 500));
    EXPECT_EQ(label->geometry().topLeft(), QPoint(0, 100));
    EXPECT_EQ(view.frameInContent(label), QRect(0, 600, 320, 40));
    // The frame is given in content coordinates while the offset is still 500. At -114 the row
    // then shows at -50 + 114 = 64. That offset lies outside the resting range, and setting it
    // from code is not limited.
    view.setFrameInContent(label, QRect(0, -50, 320, 50));
    view.setContentOffset(QPointF(0, -114));
    EXPECT_EQ(label->geometry().topLeft(), QPoint(0, 64));
    EXPECT_EQ(view.frameInContent(label), QRect(0, -50, 320, 50));
}

TEST_F(ScrollViewFixture, RestingRangeFollowsInsetsAndShortContent)
{
    // The insets go top, left, bottom, right. The top one lowers the minimum to -64, the bottom
    // one raises the maximum to 569.
    view.setContentInset({64, 0, 49, 0});
    EXPECT_EQ(view.minimumContentOffset(), QPointF(0, -64));
    EXPECT_EQ(view.maximumContentOffset(), QPointF(0, 1000 + 49 - 480));
    // The plain sum would give 100 + 49 - 480 = -331, which is above the top resting place, so the
    // maximum is raised to the minimum of -64.
    view.setContentSize(QSizeF(320, 100));
    EXPECT_EQ(view.maximumContentOffset(), QPointF(0, -64)) << "short content rests at its top";
}

TEST_F(ScrollViewFixture, AnInsetChangeKeepsContentRestingAtItsTopAtItsNewTop)
{
    // The view starts at offset 0, its top without insets, so it has to follow the top inset to
    // -66.
    view.setContentInset({66, 0, 49, 0});
    EXPECT_EQ(view.contentOffset(), QPointF(0, -66)) << "the first row clears the inset at once";
    // Drops the scroll caused by the top inset, so that the next check sees the bottom change
    // alone.
    recorder.events.clear();
    view.setContentInset({66, 0, 216, 0});
    EXPECT_EQ(view.contentOffset(), QPointF(0, -66));
    EXPECT_TRUE(recorder.events.isEmpty()) << "a change below the top scrolls nothing";
    // Following works in the other direction as well: from -66 back to 0 when the inset goes.
    view.setContentInset({});
    EXPECT_EQ(view.contentOffset(), QPointF(0, 0));

    // Content scrolled away from its top, or held by a finger, stays where it is.
    view.setContentOffset(QPointF(0, 300));
    view.setContentInset({66, 0, 0, 0});
    EXPECT_EQ(view.contentOffset(), QPointF(0, 300));
    view.setContentInset({});
    view.setContentOffset(QPointF(0, 0));
    // Nothing is moved here. The offset equals the old top, so the drag alone is what keeps the
    // content from jumping to -66.
    view.beginDragging();
    view.setContentInset({66, 0, 0, 0});
    EXPECT_EQ(view.contentOffset(), QPointF(0, 0));
    view.endDragging();
}

TEST_F(ScrollViewFixture, DragPastTheTopRubberBandsAndSpringsBack)
{
    view.beginDragging();
    view.dragBy(QPointF(0, 100)); // finger down by 100 at the top: the content follows by half
    EXPECT_DOUBLE_EQ(view.contentOffset().y(), -50);
    EXPECT_TRUE(recorder.draggingAtScroll);
    // Let go at -50, outside the range, the view must spring back even though it was given no
    // velocity, so the end of the drag announces a deceleration.
    view.endDragging();
    EXPECT_FALSE(view.isDragging());
    EXPECT_TRUE(view.isDecelerating());
    // An assertion that stops the test, since the offset and the event list mean nothing until the
    // spring has ended.
    ASSERT_TRUE(testsupport::waitUntil([&] { return recorder.events.contains("decelerated"); }, 2000));
    EXPECT_DOUBLE_EQ(view.contentOffset().y(), 0);
    // The first "scroll" is the drag, the second stands for all the steps of the spring. The end
    // of the drag must come between them.
    EXPECT_EQ(recorder.events, (QStringList{"begin", "scroll", "end-decelerate", "scroll", "decelerated"}));
}

TEST_F(ScrollViewFixture, DragInsideTheRangeWithoutVelocityDoesNotDecelerate)
{
    view.beginDragging();
    // The finger moves up by 200 and the offset grows by 200: the signs are opposite, and inside
    // the range the content follows in full, not by half.
    view.dragBy(QPointF(0, -200));
    EXPECT_DOUBLE_EQ(view.contentOffset().y(), 200);
    view.endDragging();
    EXPECT_EQ(recorder.events.last(), "end");
    EXPECT_FALSE(view.isDecelerating());
}

TEST_F(ScrollViewFixture, WithoutBounceTheDragStopsAtTheEdges)
{
    view.setBounces(false);
    view.beginDragging();
    view.dragBy(QPointF(0, 100));
    EXPECT_DOUBLE_EQ(view.contentOffset().y(), 0);
    // Far more than the content allows, so the offset stops at 1000 - 480 = 520.
    view.dragBy(QPointF(0, -5000));
    EXPECT_DOUBLE_EQ(view.contentOffset().y(), 520);
    view.endDragging();
}

TEST_F(ScrollViewFixture, PagingSnapsToTheNearestPage)
{
    // Four pages side by side, exactly as high as the view, so there is sideways travel only.
    view.setContentSize(QSizeF(320 * 4, 480));
    view.setPagingEnabled(true);
    view.beginDragging();
    view.dragBy(QPointF(-200, 0));
    EXPECT_DOUBLE_EQ(view.contentOffset().x(), 200);
    // Offset 200 is 200 / 320 = 0.625 of a page, nearer to the second page at 320 than to the
    // first at 0. The snap runs as a deceleration and reports its end as one.
    view.endDragging();
    ASSERT_TRUE(testsupport::waitUntil([&] { return recorder.events.contains("decelerated"); }, 2000));
    EXPECT_DOUBLE_EQ(view.contentOffset().x(), 320);
}

TEST_F(ScrollViewFixture, AnimatedOffsetAndInsetReachTheirTargets)
{
    view.setContentOffset(QPointF(0, 300), true);
    EXPECT_DOUBLE_EQ(view.contentOffset().y(), 0) << "animated: not there at once";
    // An animated move from code ends with its own callback, not with the one for deceleration.
    ASSERT_TRUE(testsupport::waitUntil([&] { return recorder.events.contains("animated"); }, 2000));
    EXPECT_DOUBLE_EQ(view.contentOffset().y(), 300);

    // Given a duration, the inset also changes over time: the old top of 0 is still read right
    // after the call.
    view.setContentInset({50, 0, 0, 0}, 0.1);
    EXPECT_DOUBLE_EQ(view.contentInset().top, 0);
    ASSERT_TRUE(testsupport::waitUntil([&] { return view.contentInset().top == 50; }, 2000));
}

TEST_F(ScrollViewFixture, MouseWheelKeysAndMouseDragScroll)
{
    view.show();
    // Qt counts 120 units to a wheel notch, so -240 is two notches towards the end of the content.
    // The expected 96 makes 48 points a notch.
    QWheelEvent wheel(QPointF(100, 100), view.mapToGlobal(QPointF(100, 100)), {}, QPoint(0, -240), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view.viewport(), &wheel);
    EXPECT_DOUBLE_EQ(view.contentOffset().y(), 96);
    EXPECT_TRUE(recorder.events.contains("scroll"));
    EXPECT_FALSE(recorder.events.contains("begin")) << "the wheel is no drag";

    // End and Home jump without animation, so the offset can be checked right after the key.
    QTest::keyClick(&view, Qt::Key_End);
    EXPECT_DOUBLE_EQ(view.contentOffset().y(), 520);
    QTest::keyClick(&view, Qt::Key_Home);
    EXPECT_DOUBLE_EQ(view.contentOffset().y(), 0);

    QWidget* vp = view.viewport();
    QTest::mousePress(vp, Qt::LeftButton, {}, QPoint(100, 300));
    // Two moves of 50 each. The offset ends at 100, the whole distance from the press, so no part
    // is lost in recognising the drag.
    QTest::mouseMove(vp, QPoint(100, 250));
    QTest::mouseMove(vp, QPoint(100, 200));
    EXPECT_TRUE(view.isDragging());
    EXPECT_DOUBLE_EQ(view.contentOffset().y(), 100);
    // The last argument makes QTest wait 200 ms before the release, so the mouse rests before it
    // lets go.
    QTest::mouseRelease(vp, Qt::LeftButton, {}, QPoint(100, 200), 200);
    EXPECT_FALSE(view.isDragging());
    EXPECT_TRUE(recorder.events.contains("begin"));
}

TEST(ScrollView, GoneDelegateIsNotCalled)
{
    ScrollView view;
    view.resize(100, 100);
    view.setContentSize(QSizeF(100, 500));
    // Being a QObject as well, the delegate has a deletion that can be noticed. Afterwards the
    // view answers null for it and scrolls without calling it.
    struct ObjectDelegate : QObject, ScrollViewDelegate {
        int scrolls = 0;
        void scrollViewDidScroll(ScrollView*) override { ++scrolls; }
    };
    auto* delegate = new ObjectDelegate;
    view.setDelegate(delegate);
    view.setContentOffset(QPointF(0, 10));
    EXPECT_EQ(delegate->scrolls, 1);
    delete delegate;
    EXPECT_EQ(view.delegate(), nullptr);
    view.setContentOffset(QPointF(0, 20)); // no crash
}

namespace {

// Names the view to zoom and collects what zooming reports. With the pointer null there is nothing
// to zoom, which the test uses for its first check.
struct Zooming : ScrollViewDelegate {
    QWidget* view = nullptr;
    int zooms = 0;
    QList<double> ends;
    QWidget* viewForZoomingInScrollView(ScrollView*) override { return view; }
    void scrollViewDidZoom(ScrollView*) override { ++zooms; }
    void scrollViewDidEndZooming(ScrollView*, QWidget* zoomed, double scale) override
    {
        EXPECT_EQ(zoomed, view);
        ends.append(scale);
    }
};

} // namespace

TEST(ScrollViewZoom, ScalesTheZoomingViewWithinItsLimitsAroundTheMiddleOrOntoARectangle)
{
    ManualClock clock{0};
    // The clock is a local variable behind a global pointer, so the pointer must be reset before
    // the test returns.
    Clock::setCurrent(&clock);
    testsupport::ManualAnimationDriver animations(clock);
    Zooming zooming;
    ScrollView page;
    page.resize(320, 480);
    page.setDelegate(&zooming);
    // This must not report an end of zooming either: the list of ends checked below begins with
    // the first step of the table.
    page.setZoomScale(2); // nothing zooms yet
    EXPECT_EQ(page.zoomScale(), 1);

    zooming.view = new QLabel;
    zooming.view->setGeometry(0, 0, 320, 480);
    page.addSubview(zooming.view);
    page.setContentSize(QSizeF(320, 480));
    page.setMinimumZoomScale(1);
    page.setMaximumZoomScale(2);

    // Steps run in order, each from the state the last one left. At scale 2 the middle (160, 240)
    // lies at (320, 480); less half the view that gives offset (160, 240). The half-page rectangle
    // fits twice, and its corner (80, 120) doubles to the same offset. The small corner would need
    // scale 32 and gets 2; its middle (305, 465), in unscaled coordinates, would give (450, 690),
    // which is limited to (320, 480).
    const struct {
        const char* what;
        std::function<void()> act;
        double scale;
        QPointF offset;
    } steps[] = {
        {"past the maximum, around the middle", [&] { page.setZoomScale(3); }, 2, {160, 240}},
        {"back to the minimum", [&] { page.setZoomScale(0.5); }, 1, {0, 0}},
        {"the middle half of the page", [&] { page.zoomToRect(QRectF(80, 120, 160, 240), false); }, 2, {160, 240}},
        {"a small corner, as far as allowed", [&] { page.zoomToRect(QRectF(300, 460, 10, 10), false); }, 2, {320, 480}},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        EXPECT_EQ(page.zoomScale(), step.scale);
        EXPECT_EQ(page.contentOffset(), step.offset);
        // The content size and the zoomed view's frame must grow by the same factor, or the
        // scrolling range would not match what is shown.
        EXPECT_EQ(page.contentSize(), QSizeF(320, 480) * step.scale);
        EXPECT_EQ(page.frameInContent(zooming.view), QRect(QPoint(0, 0), (QSizeF(320, 480) * step.scale).toSize()));
    }
    // One end for each step, also for the last, which left the scale at 2 as it was.
    EXPECT_EQ(zooming.ends, (QList<double>{2, 1, 2, 2}));

    const int before = zooming.zooms;
    page.setZoomScale(1, true);
    EXPECT_TRUE(page.isZooming());
    // Halfway the scale must lie strictly between both ends; the second 150 completes the
    // animation.
    animations.advance(150);
    EXPECT_GT(page.zoomScale(), 1);
    EXPECT_LT(page.zoomScale(), 2);
    animations.advance(150);
    EXPECT_EQ(zooming.ends.size(), 5);
    EXPECT_GT(zooming.zooms, before + 1); // every step of the animation
    EXPECT_EQ(page.zoomScale(), 1);
    EXPECT_EQ(page.contentOffset(), QPointF(0, 0));
    EXPECT_FALSE(page.isZooming());
    Clock::setCurrent(nullptr);
}

TEST(ScrollView, ADragItCannotTakeGoesToTheEnclosingScrollView)
{
    ManualClock clock{0};
    Clock::setCurrent(&clock);
    testsupport::ManualAnimationDriver animations(clock);
    ScrollView pager;
    pager.resize(320, 480);
    pager.setPagingEnabled(true);
    pager.setContentSize(QSizeF(960, 480));
    auto* page = new ScrollView;
    page->setGeometry(0, 0, 320, 480);
    // As wide as its frame, so it has no sideways travel and a sideways drag has to go to the
    // pager.
    page->setContentSize(QSizeF(320, 1000)); // scrolls up and down only
    pager.addSubview(page);
    pager.show();

    QWidget* vp = page->viewport();
    // All mouse events go to the inner page's viewport. The slight downward drift from 200 to 205
    // must not scroll the page, whose offset stays 0.
    QTest::mousePress(vp, Qt::LeftButton, {}, QPoint(250, 200));
    QTest::mouseMove(vp, QPoint(200, 200));
    QTest::mouseMove(vp, QPoint(100, 205));
    QTest::mouseRelease(vp, Qt::LeftButton, {}, QPoint(50, 205));
    // Runs the pager's snap to its end, so the offset compared below is a resting one.
    animations.advance(600);
    ASSERT_FALSE(pager.isDecelerating());
    EXPECT_EQ(pager.contentOffset(), QPointF(320, 0));
    EXPECT_EQ(page->contentOffset(), QPointF(0, 0));

    // Its own axis stays its own.
    QTest::mousePress(vp, Qt::LeftButton, {}, QPoint(100, 300));
    QTest::mouseMove(vp, QPoint(100, 250));
    QTest::mouseMove(vp, QPoint(100, 200));
    QTest::mouseRelease(vp, Qt::LeftButton, {}, QPoint(100, 200));
    animations.advance(600);
    ASSERT_FALSE(page->isDecelerating());
    EXPECT_GT(page->contentOffset().y(), 0);
    EXPECT_EQ(pager.contentOffset(), QPointF(320, 0));
    Clock::setCurrent(nullptr);
}
