#include "platform/ScrollView.h"
#include "platform/ScrollViewDelegate.h"
#include "tests/support/TestHelpers.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>
#include <QWheelEvent>

using namespace platform;

namespace {

struct Recorder : ScrollViewDelegate {
    QStringList events;
    bool draggingAtScroll = false;
    void scrollViewDidScroll(ScrollView* v) override
    {
        if (events.isEmpty() || events.last() != "scroll")
            events << "scroll";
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
        view.setDelegate(&recorder);
    }
};

} // namespace

TEST_F(ScrollViewFixture, SubviewsKeepTheirContentFramesAtAnyOffset)
{
    auto* label = new QLabel(QStringLiteral("row"));
    label->setGeometry(0, 600, 320, 40);
    view.addSubview(label);
    view.setContentOffset(QPointF(0, 500));
    EXPECT_EQ(label->geometry().topLeft(), QPoint(0, 100));
    EXPECT_EQ(view.frameInContent(label), QRect(0, 600, 320, 40));
    view.setFrameInContent(label, QRect(0, -50, 320, 50));
    view.setContentOffset(QPointF(0, -114));
    EXPECT_EQ(label->geometry().topLeft(), QPoint(0, 64));
    EXPECT_EQ(view.frameInContent(label), QRect(0, -50, 320, 50));
}

TEST_F(ScrollViewFixture, RestingRangeFollowsInsetsAndShortContent)
{
    view.setContentInset({64, 0, 49, 0});
    EXPECT_EQ(view.minimumContentOffset(), QPointF(0, -64));
    EXPECT_EQ(view.maximumContentOffset(), QPointF(0, 1000 + 49 - 480));
    view.setContentSize(QSizeF(320, 100));
    EXPECT_EQ(view.maximumContentOffset(), QPointF(0, -64)) << "short content rests at its top";
}

TEST_F(ScrollViewFixture, DragPastTheTopRubberBandsAndSpringsBack)
{
    view.beginDragging();
    view.dragBy(QPointF(0, 100)); // finger down by 100 at the top: the content follows by half
    EXPECT_DOUBLE_EQ(view.contentOffset().y(), -50);
    EXPECT_TRUE(recorder.draggingAtScroll);
    view.endDragging();
    EXPECT_FALSE(view.isDragging());
    EXPECT_TRUE(view.isDecelerating());
    ASSERT_TRUE(testsupport::waitUntil([&] { return recorder.events.contains("decelerated"); }, 2000));
    EXPECT_DOUBLE_EQ(view.contentOffset().y(), 0);
    EXPECT_EQ(recorder.events, (QStringList{"begin", "scroll", "end-decelerate", "scroll", "decelerated"}));
}

TEST_F(ScrollViewFixture, DragInsideTheRangeWithoutVelocityDoesNotDecelerate)
{
    view.beginDragging();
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
    view.dragBy(QPointF(0, -5000));
    EXPECT_DOUBLE_EQ(view.contentOffset().y(), 520);
    view.endDragging();
}

TEST_F(ScrollViewFixture, PagingSnapsToTheNearestPage)
{
    view.setContentSize(QSizeF(320 * 4, 480));
    view.setPagingEnabled(true);
    view.beginDragging();
    view.dragBy(QPointF(-200, 0));
    EXPECT_DOUBLE_EQ(view.contentOffset().x(), 200);
    view.endDragging();
    ASSERT_TRUE(testsupport::waitUntil([&] { return recorder.events.contains("decelerated"); }, 2000));
    EXPECT_DOUBLE_EQ(view.contentOffset().x(), 320);
}

TEST_F(ScrollViewFixture, AnimatedOffsetAndInsetReachTheirTargets)
{
    view.setContentOffset(QPointF(0, 300), true);
    EXPECT_DOUBLE_EQ(view.contentOffset().y(), 0) << "animated: not there at once";
    ASSERT_TRUE(testsupport::waitUntil([&] { return recorder.events.contains("animated"); }, 2000));
    EXPECT_DOUBLE_EQ(view.contentOffset().y(), 300);

    view.setContentInset({50, 0, 0, 0}, 0.1);
    EXPECT_DOUBLE_EQ(view.contentInset().top, 0);
    ASSERT_TRUE(testsupport::waitUntil([&] { return view.contentInset().top == 50; }, 2000));
}

TEST_F(ScrollViewFixture, MouseWheelKeysAndMouseDragScroll)
{
    view.show();
    QWheelEvent wheel(QPointF(100, 100), view.mapToGlobal(QPointF(100, 100)), {}, QPoint(0, -240),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view.viewport(), &wheel);
    EXPECT_DOUBLE_EQ(view.contentOffset().y(), 96);
    EXPECT_TRUE(recorder.events.contains("scroll"));
    EXPECT_FALSE(recorder.events.contains("begin")) << "the wheel is no drag";

    QTest::keyClick(&view, Qt::Key_End);
    EXPECT_DOUBLE_EQ(view.contentOffset().y(), 520);
    QTest::keyClick(&view, Qt::Key_Home);
    EXPECT_DOUBLE_EQ(view.contentOffset().y(), 0);

    QWidget* vp = view.viewport();
    QTest::mousePress(vp, Qt::LeftButton, {}, QPoint(100, 300));
    QTest::mouseMove(vp, QPoint(100, 250));
    QTest::mouseMove(vp, QPoint(100, 200));
    EXPECT_TRUE(view.isDragging());
    EXPECT_DOUBLE_EQ(view.contentOffset().y(), 100);
    QTest::mouseRelease(vp, Qt::LeftButton, {}, QPoint(100, 200), 200);
    EXPECT_FALSE(view.isDragging());
    EXPECT_TRUE(recorder.events.contains("begin"));
}

TEST(ScrollView, GoneDelegateIsNotCalled)
{
    ScrollView view;
    view.resize(100, 100);
    view.setContentSize(QSizeF(100, 500));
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
