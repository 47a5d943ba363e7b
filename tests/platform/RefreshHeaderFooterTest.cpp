#include "platform/ManualClock.h"
#include "platform/RefreshFooter.h"
#include "platform/RefreshHeader.h"
#include "platform/TableView.h"
#include "platform/TableViewCell.h"
#include "tests/support/ManualAnimationDriver.h"
#include "tests/support/TestHelpers.h"

#include <gtest/gtest.h>

using namespace platform;
using State = RefreshComponent::State;

namespace {

struct RefreshRows : TableViewDataSource {
    int count = 30;
    int numberOfRowsInSection(TableView*, int) override { return count; }
    TableViewCell* cellForRowAtIndexPath(TableView* table, const IndexPath& path) override
    {
        return table->dequeueReusableCell(QStringLiteral("row"), path);
    }
};

struct List {
    explicit List(int rows = 30)
    {
        data.count = rows;
        table.resize(320, 480);
        table.registerClass<TableViewCell>(QStringLiteral("row"));
        table.setDataSource(&data);
        table.show();
    }
    void drag(double dy)
    {
        table.beginDragging();
        table.dragBy(QPointF(0, dy / 2));
        table.dragBy(QPointF(0, dy / 2));
    }
    RefreshRows data;
    TableView table;
};

// Scrolling animations run on a manual clock.
struct Refresh : ::testing::Test {
    platform::ManualClock clock{0};
    std::unique_ptr<testsupport::ManualAnimationDriver> animations;
    void SetUp() override
    {
        Clock::setCurrent(&clock);
        animations = std::make_unique<testsupport::ManualAnimationDriver>(clock);
    }
    void TearDown() override
    {
        animations.reset();
        Clock::setCurrent(nullptr);
    }
    // Runs the scrolling animations to their end.
    void settle() { animations->advance(600); }
};

} // namespace

TEST_F(Refresh, HeaderPullingPastItsHeightAndLettingGoRefreshesOnTheNextTurnAndEndingGivesTheInsetBack)
{
    List list;
    list.table.setContentInset({64, 0, 0, 0});
    list.table.setContentOffset(QPointF(0, -64));
    int calls = 0;
    RefreshHeader* header = RefreshHeader::attach(&list.table, [&] { ++calls; });
    EXPECT_EQ(RefreshHeader::of(&list.table), header);
    // Above the list's own top inset: not seen while the list rests at its top.
    EXPECT_EQ(list.table.frameInContent(header), QRect(0, -64 - 54, 320, 54));
    EXPECT_LE(header->geometry().bottom() + 1, 0) << "above the visible area at rest";

    const struct {
        double pull;
        State whilePulled;
        State afterRelease;
    } pulls[] = {{30, State::Pulling, State::Idle},
                 {53, State::Pulling, State::Idle},
                 {60, State::WillRefresh, State::Refreshing}};
    for (const auto& p : pulls) {
        SCOPED_TRACE(p.pull);
        list.table.setContentOffset(QPointF(0, -64));
        // Past the top the content follows the finger at half the distance.
        list.drag(p.pull * 2);
        EXPECT_EQ(header->state(), p.whilePulled);
        list.table.endDragging();
        EXPECT_EQ(header->state(), p.afterRelease);
    }
    EXPECT_EQ(calls, 0); // not while the gesture is handled
    EXPECT_EQ(list.table.contentInset().top, 64 + 54);
    testsupport::processEvents();
    EXPECT_EQ(calls, 1);
    settle();
    EXPECT_EQ(list.table.contentOffset().y(), -118); // resting with the header in view
    EXPECT_EQ(header->geometry(), QRect(0, 0, 320, 54)) << "above the list's own inset";

    header->endRefreshing();
    EXPECT_EQ(header->state(), State::Idle);
    EXPECT_EQ(list.table.contentInset().top, 64);
    settle();
    EXPECT_EQ(list.table.contentOffset().y(), -64);
    EXPECT_LE(header->geometry().bottom() + 1, 0) << "out of sight again";
    testsupport::processEvents();
    EXPECT_EQ(calls, 1);
}

TEST_F(Refresh, HeaderBeginningFromCodeShowsItAndAnotherTableCanTakeIt)
{
    List list;
    int calls = 0;
    RefreshHeader* header = RefreshHeader::attach(&list.table, [&] { ++calls; });
    header->beginRefreshing();
    header->beginRefreshing(); // once
    EXPECT_TRUE(header->isRefreshing());
    EXPECT_EQ(list.table.contentInset().top, 54);
    settle();
    EXPECT_EQ(list.table.contentOffset().y(), -54);
    EXPECT_EQ(calls, 1);

    // Moving to a new table gives the old one its inset back.
    List other;
    header->attachTo(&other.table);
    EXPECT_EQ(list.table.contentInset().top, 0);
    EXPECT_EQ(RefreshHeader::of(&list.table), nullptr);
    EXPECT_EQ(RefreshHeader::of(&other.table), header);
    EXPECT_FALSE(header->isRefreshing());
    // A newer header replaces it.
    QPointer<RefreshHeader> old(header);
    RefreshHeader* newer = RefreshHeader::attach(&other.table, [] {});
    EXPECT_EQ(RefreshHeader::of(&other.table), newer);
    testsupport::processEvents();
    EXPECT_TRUE(old.isNull());
}

TEST_F(Refresh, HeaderEndedBeforeItsScrollShowedItComesToRestHidden)
{
    // A load that fails at once ends the refresh before the scroll to the header has moved.
    List list;
    RefreshHeader* header = RefreshHeader::attach(&list.table, [] {});
    header->beginRefreshing();
    header->endRefreshing();
    settle();
    EXPECT_EQ(list.table.contentInset().top, 0);
    EXPECT_EQ(list.table.contentOffset().y(), 0);

    // Half-way there, too.
    header->beginRefreshing();
    animations->advance(100);
    ASSERT_LT(list.table.contentOffset().y(), 0);
    header->endRefreshing();
    settle();
    EXPECT_EQ(list.table.contentOffset().y(), 0);
}

TEST_F(Refresh, FooterScrollingToTheEndLoadsMoreAndHidingTakesItAway)
{
    List list;
    list.table.setContentInset({0, 0, 10, 0});
    int calls = 0;
    RefreshFooter* footer = RefreshFooter::attach(&list.table, [&] { ++calls; });
    EXPECT_EQ(list.table.contentInset().bottom, 10 + 54);
    EXPECT_EQ(list.table.frameInContent(footer), QRect(0, 30 * 44 + 10, 320, 54)); // below the host's inset

    list.table.setContentOffset(QPointF(0, 30 * 44 + 10 - 480 + 40)); // part of the footer shows
    EXPECT_EQ(footer->state(), State::Idle);
    list.table.setContentOffset(list.table.maximumContentOffset()); // the end, as the wheel reaches it
    EXPECT_TRUE(footer->isRefreshing());
    testsupport::processEvents();
    EXPECT_EQ(calls, 1);

    // More rows arrive: the footer moves below them.
    list.data.count = 40;
    list.table.reloadData();
    footer->endRefreshing();
    EXPECT_EQ(list.table.frameInContent(footer).y(), 40 * 44 + 10);

    footer->hide();
    EXPECT_EQ(list.table.contentInset().bottom, 10);
    list.table.setContentOffset(list.table.maximumContentOffset());
    testsupport::processEvents();
    EXPECT_EQ(calls, 1);
    footer->show();
    EXPECT_EQ(list.table.contentInset().bottom, 10 + 54);

    footer->detach();
    EXPECT_EQ(list.table.contentInset().bottom, 10);
    EXPECT_EQ(RefreshFooter::of(&list.table), nullptr);
}

TEST_F(Refresh, FooterShortContentLoadsWhenADragUpwardsEnds)
{
    List list(3);
    int calls = 0;
    RefreshFooter* footer = RefreshFooter::attach(&list.table, [&] { ++calls; });
    list.table.setContentOffset(QPointF(0, 0));
    EXPECT_EQ(footer->state(), State::Idle);
    // Short content: the footer waits below the list's bottom edge, seen only when dragged up.
    EXPECT_EQ(list.table.frameInContent(footer), QRect(0, 480, 320, 54));
    EXPECT_GE(footer->geometry().top(), list.table.viewport()->height());
    list.drag(-20);
    list.table.endDragging();
    EXPECT_TRUE(footer->isRefreshing());
    testsupport::processEvents();
    EXPECT_EQ(calls, 1);
    footer->endRefreshing();
    list.drag(20); // downwards: nothing
    list.table.endDragging();
    EXPECT_EQ(footer->state(), State::Idle);

    // Header and footer together: each gives back only its own inset.
    RefreshHeader* header = RefreshHeader::attach(&list.table, [] {});
    header->beginRefreshing();
    footer->hide();
    EXPECT_EQ(list.table.contentInset(), (EdgeInsets{54, 0, 0, 0}));
    header->endRefreshing();
    footer->show();
    EXPECT_EQ(list.table.contentInset(), (EdgeInsets{0, 0, 54, 0}));
}
