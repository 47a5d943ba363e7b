/*
 * Runs the pull-down and load-more controls against a real scroll view, from the drag through the
 * refresh to its end, and then checks the state view alone. Scroll events travel from the scroll
 * view to its delegate and from there to the control, which changes its state, the insets and the
 * offset and emits valueChanged. State 1 is a pull short of the threshold, 2 a pull past it and 3
 * a running refresh. Insets and offsets may change with an animation or a delay, so many checks
 * wait for a condition instead of reading at once.
 */
#include "base/PRLoadMoreRefreshControl.h"
#include "base/PRPullDownRefreshControl.h"
#include "base/PRRefreshControlStateView.h"
#include "platform/ActivityIndicatorView.h"
#include "platform/ImageView.h"
#include "platform/ScrollView.h"
#include "platform/ScrollViewDelegate.h"
#include "tests/support/TestHelpers.h"

#include <gtest/gtest.h>

#include <cmath>

using platform::EdgeInsets;
using platform::ScrollView;

namespace {

// The controls are not delegates themselves, so the owner of the scroll view has to pass both
// events on; the pull-down fires from the end of the drag.
struct Forwarder : platform::ScrollViewDelegate {
    QList<PRRefreshControl*> controls;
    void scrollViewDidScroll(ScrollView*) override
    {
        for (PRRefreshControl* c : controls)
            c->scrollViewDidScroll();
    }
    void scrollViewDidEndDragging(ScrollView*, bool) override
    {
        for (PRRefreshControl* c : controls)
            c->scrollViewDidEndDragging();
    }
};

struct RefreshFixture : ::testing::Test {
    // Declared before the scroll view and so destroyed after it, which keeps the delegate pointer
    // valid for the scroll view's whole life.
    Forwarder forwarder;
    ScrollView scroll;
    PRRefreshControl* control = nullptr;
    int fired = 0;
    // The view is 480 high and starts at rest, at offset -inset.top. The delegate is set after
    // that first offset, so the setup itself does not reach a control.
    void make(PRRefreshControl* made, EdgeInsets inset, double contentHeight = 1000)
    {
        scroll.resize(320, 480);
        scroll.setContentSize(QSizeF(320, contentHeight));
        scroll.setContentInset(inset);
        scroll.setContentOffset(QPointF(0, -inset.top));
        scroll.setDelegate(&forwarder);
        control = made;
        scroll.addSubview(control);
        forwarder.controls << control;
        QObject::connect(control, &PRRefreshControl::valueChanged, [this] { ++fired; });
    }
    void dragTo(double y) { scroll.setContentOffset(QPointF(0, y)); }
};

} // namespace

TEST_F(RefreshFixture, PullDownRefreshesOnlyWhenReleasedPastItsHeight)
{
    make(PRRefreshControl::createPullDownRefreshControl(), {64, 0, 0, 0});
    EXPECT_EQ(control->scrollViewContentInset(), (EdgeInsets{64, 0, 0, 0}));
    // The inset of 64 and the control's height of 50 put its top at -114.
    EXPECT_EQ(scroll.frameInContent(control), QRect(0, -114, 320, 50)) << "just above the content";

    scroll.beginDragging();
    // Offset plus top inset gives the pull: -80 + 64 = -16, short of the 50 needed.
    dragTo(-80);
    EXPECT_EQ(control->refreshState(), 1u);
    dragTo(-114); // p = -50: not past the height
    EXPECT_EQ(control->refreshState(), 1u);
    scroll.endDragging();
    EXPECT_EQ(fired, 0);
    EXPECT_FALSE(control->isRefreshing());

    scroll.beginDragging();
    // -115 + 64 = -51, one past the height, so a release now would refresh.
    dragTo(-115);
    EXPECT_EQ(control->refreshState(), 2u);
    dragTo(-100);
    EXPECT_EQ(control->refreshState(), 1u) << "steps back while the drag returns";
    dragTo(-130);
    EXPECT_EQ(control->refreshState(), 2u);
    scroll.endDragging();
    EXPECT_EQ(fired, 1);
    EXPECT_TRUE(control->isRefreshing());
    // The new inset of 64 + 50 also moves the resting offset from -64 to -114.
    EXPECT_EQ(scroll.contentInset().top, 114) << "room for the control";
    ASSERT_TRUE(testsupport::waitUntil([&] { return !scroll.isDecelerating(); }, 2000));
    EXPECT_EQ(scroll.contentOffset().y(), -114) << "rests with the control in view";

    scroll.beginDragging();
    dragTo(-200);
    scroll.endDragging();
    EXPECT_EQ(fired, 1) << "ignores gestures while refreshing";

    control->endRefreshing();
    EXPECT_TRUE(control->isRefreshing()) << "refreshing until 0.1 s later";
    ASSERT_TRUE(testsupport::waitUntil([&] { return !control->isRefreshing(); }, 1000));
    ASSERT_TRUE(testsupport::waitUntil([&] { return scroll.contentInset() == EdgeInsets{64, 0, 0, 0}; }, 1000));
}

TEST_F(RefreshFixture, PullDownBegunFromCodeShowsItselfOnlyFromTheTop)
{
    make(PRRefreshControl::createPullDownRefreshControl(), {64, 0, 0, 0});
    control->beginRefreshing();
    EXPECT_EQ(scroll.contentInset().top, 114);
    ASSERT_TRUE(testsupport::waitUntil([&] { return scroll.contentOffset().y() == -114; }, 2000));
    auto* stateView = qobject_cast<PRRefreshControlStateView*>(control->refreshStateView());
    EXPECT_TRUE(stateView->activityIndicator()->isAnimating());
    EXPECT_EQ(fired, 0) << "no event for a refresh from code";
    control->endRefreshing();
    ASSERT_TRUE(testsupport::waitUntil([&] { return !control->isRefreshing(); }, 1000));

    // Lets the animations of the ended refresh run out before the offset is set by hand.
    testsupport::runEventLoop(400);
    scroll.setContentOffset(QPointF(0, 300));
    control->beginRefreshing();
    testsupport::runEventLoop(400);
    EXPECT_EQ(scroll.contentOffset().y(), 300) << "scrolled elsewhere: only the inset and the state change";
}

TEST_F(RefreshFixture, FromSystem8OnTheContentStaysWhereItWasWhateverTheVersionText)
{
    make(PRRefreshControl::createPullDownRefreshControl(), {64, 0, 0, 0});
    scroll.setContentOffset(QPointF(0, 300));
    int kept = 0;
    QObject::connect(&scroll, &ScrollView::didEndScrollingAnimation, &scroll, [&] { ++kept; });
    // Compared as text, 10.3.1 would sort before 8; both have to count as 8 or later, with or
    // without further parts.
    for (const char* version : {"10.3.1", "8"}) {
        SCOPED_TRACE(version);
        qputenv("CITYMEDIA_SYSTEM_VERSION", version);
        kept = 0;
        control->beginRefreshing();
        // The offset from before the inset change is set again, animated.
        ASSERT_TRUE(testsupport::waitUntil([&] { return kept == 1; }, 2000));
        EXPECT_EQ(scroll.contentOffset().y(), 300);
        control->endRefreshing();
        ASSERT_TRUE(testsupport::waitUntil([&] { return !control->isRefreshing(); }, 1000));
    }
    // The variable belongs to the whole process and would otherwise reach later tests.
    qunsetenv("CITYMEDIA_SYSTEM_VERSION");
}

TEST_F(RefreshFixture, LoadMoreStartsDuringTheDragAndAddsItsInsetOnce)
{
    make(PRRefreshControl::createLoadMoreRefreshControl(), {0, 0, 0, 0});
    EXPECT_EQ(scroll.frameInContent(control), QRect(0, 1000, 320, 50)) << "below the content's end";
    scroll.beginDragging();
    dragTo(520); // the end exactly at the bottom edge
    EXPECT_EQ(fired, 0);
    // 521 + 480 = 1001, one past the content's height of 1000, which starts the refresh while the
    // drag still goes on.
    dragTo(521);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(control->refreshState(), 3u);
    EXPECT_EQ(scroll.contentInset().bottom, 0) << "the inset waits for the end of the drag";
    dragTo(560);
    EXPECT_EQ(fired, 1);
    scroll.endDragging();
    EXPECT_EQ(scroll.contentInset().bottom, 50);
    scroll.beginDragging();
    dragTo(580);
    scroll.endDragging();
    // The result is again 0 + 50, so a second drag during the same refresh does not make it 100.
    EXPECT_EQ(scroll.contentInset().bottom, 50) << "applied again, never grown";

    scroll.setContentSize(QSizeF(320, 1500));
    control->endRefreshing();
    EXPECT_EQ(scroll.frameInContent(control).top(), 1500) << "moves below the new end";
    ASSERT_TRUE(testsupport::waitUntil([&] { return !control->isRefreshing(); }, 1000));
    ASSERT_TRUE(testsupport::waitUntil([&] { return scroll.contentInset().bottom == 0; }, 1000));
}

TEST_F(RefreshFixture, LoadMoreOnShortContentStartsOnAnyUpwardDrag)
{
    make(PRRefreshControl::createLoadMoreRefreshControl(), {}, 200);
    // Content of 200 in a view of 480 has nothing to scroll, so the drag needs bouncing to move
    // the offset.
    scroll.setAlwaysBounceVertical(true);
    EXPECT_EQ(scroll.frameInContent(control).top(), 480) << "below the visible area";
    scroll.beginDragging();
    scroll.dragBy(QPointF(0, -2));
    EXPECT_EQ(fired, 1);
    scroll.endDragging();
}

TEST(PRRefreshControl, StateViewShowsArrowTurnedAndSpinnerPerState)
{
    PRRefreshControlStateView view;
    view.resize(320, 50);
    struct Case {
        unsigned state;
        bool arrow;
        double rotation;
        bool spinner;
    };
    for (const Case& c :
         {Case{1, true, 0, false}, Case{2, true, -M_PI, false}, Case{3, false, 0, true}, Case{0, false, 0, false}}) {
        view.setRefreshState(c.state);
        // The angle is waited for because the arrow may still be turning; the exact comparison
        // relies on the turn ending right on the target.
        ASSERT_TRUE(testsupport::waitUntil([&] { return view.arrowRotation() == c.rotation; }, 1000)) << c.state;
        EXPECT_EQ(view.arrowImageView()->isVisibleTo(&view), c.arrow) << c.state;
        EXPECT_EQ(view.activityIndicator()->isAnimating(), c.spinner) << c.state;
    }
    view.setRefreshState(9);
    EXPECT_EQ(view.refreshState(), 9u) << "other values are only stored";
}

TEST(PRRefreshControl, CustomStateViewReceivesEveryStateAndOffsetMovesIt)
{
    struct Custom : QWidget, PRRefreshControlStateProtocol {
        // Records the calls in order, so a state that is set twice would show as an extra entry.
        QList<unsigned> states;
        unsigned current = 0;
        unsigned refreshState() const override { return current; }
        void setRefreshState(unsigned s) override
        {
            states << s;
            current = s;
        }
    };
    auto* control = PRRefreshControl::createPullDownRefreshControl();
    auto* custom = new Custom;
    custom->resize(100, 20);
    control->setRefreshStateView(custom);
    control->setRefreshStateView(new QWidget); // not a state view: ignored
    EXPECT_EQ(control->refreshStateView(), custom);
    control->beginRefreshing();
    EXPECT_TRUE(control->isRefreshing());
    control->setVerticalOffset(10);
    const QPoint moved = custom->pos();
    // Moved away by hand, so a second placement at the same offset would be seen as y 10 again.
    custom->move(0, 0);
    control->setVerticalOffset(10);
    EXPECT_EQ(custom->pos(), QPoint(0, 0)) << "the same offset does not move it";
    EXPECT_EQ(custom->height(), 50) << "the state view takes the control's height";
    // Half the height is 25, so the centre is at 35 and the top at 10.
    EXPECT_EQ(moved.y(), 10) << "centre at offset + half the height";
    EXPECT_EQ(custom->states, QList<unsigned>{3});
    // The control was never added to a scroll view, so the test deletes it itself.
    delete control;
}
