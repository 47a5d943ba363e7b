/*
 * Checks how a wrapping carousel pages, ticks, reacts to drags and places its dots and title
 * strip, without real waiting. The fixture makes its manual clock the current one, then make()
 * builds the carousel and runs the pending events, so the first layout is done before a test looks
 * at anything. Tests move time through the animation driver, which carries the clock, the timer
 * and the slides forward together. The page and tap callbacks log their indexes in the fixture,
 * and the slot labels tell which pages stand left, middle and right.
 */
#include "base/CycleScrollView.h"
#include "platform/ManualClock.h"
#include "platform/PageControl.h"
#include "platform/ScrollView.h"
#include "platform/Timer.h"
#include "tests/support/ManualAnimationDriver.h"
#include "tests/support/TestHelpers.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>

namespace {

// A carousel of 320 × 180 pages on a manual clock; each page is a label naming its index.
class CycleTest : public ::testing::Test {
protected:
    CycleTest() { platform::Clock::setCurrent(&clock); }
    ~CycleTest() override
    {
        // A test that has given the carousel up sets the pointer to null. Otherwise the timer is
        // ended first, because a running timer keeps the carousel alive.
        if (carousel) {
            carousel->endTimer();
            delete carousel;
        }
        platform::Clock::setCurrent(nullptr);
    }
    void make(int pages, double period = 5)
    {
        carousel = new CycleScrollView(QRect(0, 0, 320, 180), period);
        carousel->setFetchContentViewAtIndex([this](int index) {
            asked.append(index);
            auto* page = new QLabel(QString::number(index));
            page->resize(320, 180);
            return page;
        });
        carousel->setTotalPagesCount([pages] { return pages; });
        carousel->setTapActionBlock([this](int index) { taps.append(index); });
        testsupport::processEvents(); // the first layout pass
    }
    // The indexes of the three slots, left to right, and the page in the middle.
    QStringList pageSlots() const
    {
        QStringList texts;
        for (QWidget* view : carousel->contentViews())
            texts.append(static_cast<QLabel*>(view)->text());
        return texts;
    }

    platform::ManualClock clock{0};
    // Works on the clock, so it is declared after it and destroyed before it.
    testsupport::ManualAnimationDriver animations{clock};
    CycleScrollView* carousel = nullptr;
    QList<int> asked;
    QList<int> taps;
};

} // namespace

TEST_F(CycleTest, TheTimerWrapsFromTheLastPageToTheFirstAndASwipeRightFromTheFirstShowsTheLast)
{
    make(5);
    EXPECT_EQ(pageSlots(), (QStringList{"4", "0", "1"}));
    EXPECT_EQ(carousel->scrollView()->contentOffset().x(), 320.0);
    // Moves the checks 400 ms past each tick: the first tick comes at 5000 and its slide is over
    // at 5300, so the check at 5400 sees a page at rest.
    animations.advance(400); // each tick's slide takes 0.3 s
    for (int expected : {1, 2, 3, 4, 0, 1}) {
        animations.advance(5000);
        EXPECT_EQ(carousel->currentPageIndex(), expected);
        EXPECT_EQ(carousel->pageControl()->currentPage(), expected);
        EXPECT_EQ(carousel->scrollView()->contentOffset().x(), 320.0);
    }
    EXPECT_EQ(pageSlots(), (QStringList{"0", "1", "2"}));

    platform::ScrollView* scroll = carousel->scrollView();
    animations.advance(1000);
    scroll->beginDragging();
    // Pulling right by one page takes the offset from 320 to 0, onto the left slot. The slots are
    // refilled around the new page while the drag is still going, so a second pull in the same
    // drag gets from page 0 to page 4.
    scroll->dragBy(QPointF(320, 0));
    EXPECT_EQ(carousel->currentPageIndex(), 0) << "one page back";
    scroll->dragBy(QPointF(320, 0));
    scroll->endDragging();
    EXPECT_EQ(carousel->currentPageIndex(), 4);
    EXPECT_EQ(pageSlots(), (QStringList{"3", "4", "0"}));
}

TEST_F(CycleTest, TwoPagesAskForTheSecondTwiceAndOnePageNeitherScrollsNorTicks)
{
    make(2);
    // The slots are filled as previous, current, next. Around index 0 of two pages that is 1, 0,
    // 1, so page 1 is built twice.
    EXPECT_EQ(asked, (QList<int>{1, 0, 1}));
    EXPECT_TRUE(carousel->animationTimer()->isValid());
    carousel->endTimer();
    delete carousel;
    carousel = nullptr;

    asked.clear();
    make(1);
    EXPECT_EQ(asked, (QList<int>{0, 0, 0}));
    EXPECT_FALSE(carousel->scrollView()->isScrollEnabled());
    EXPECT_FALSE(carousel->animationTimer()->isValid()) << "ended at the first layout";
    carousel->show();
    QTest::mouseClick(carousel->contentViews()[1], Qt::LeftButton, {}, QPoint(10, 10));
    testsupport::processEvents();
    EXPECT_EQ(taps, QList<int>{0});
}

TEST_F(CycleTest, NoPagesBuildNothingAndNeverResumeTheTimer)
{
    make(0);
    EXPECT_TRUE(carousel->contentViews().isEmpty());
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_EQ(carousel->animationTimer()->fireDate(), platform::Clock::DistantFuture);
    EXPECT_FALSE(carousel->animationTimer()->isValid()) << "none or one page: ended at the first layout";
}

TEST_F(CycleTest, ADragPausesTheTimerAndTheNextTickComesOnePeriodAfterItEnds)
{
    make(5);
    platform::ScrollView* scroll = carousel->scrollView();
    // The drag lasts from 4000 to 7000, so the tick due at 5000 does not come. The next one is due
    // at 12000: at 11900 page 0 still shows, and at 12400 the slide to page 1 is over.
    animations.advance(4000);
    scroll->beginDragging();
    EXPECT_EQ(carousel->animationTimer()->fireDate(), platform::Clock::DistantFuture);
    animations.advance(3000);
    scroll->endDragging();
    animations.advance(500);
    EXPECT_EQ(carousel->animationTimer()->fireDate(), 7000 + 5000);
    animations.advance(4400);
    EXPECT_EQ(carousel->currentPageIndex(), 0);
    animations.advance(500);
    EXPECT_EQ(carousel->currentPageIndex(), 1);

    // startTimer fires at once; pausing an ended timer does nothing.
    carousel->startTimer();
    animations.advance(500);
    EXPECT_EQ(carousel->currentPageIndex(), 2);
    carousel->endTimer();
    carousel->pauseTimer();
    EXPECT_FALSE(carousel->animationTimer()->isValid());
}

TEST_F(CycleTest, DotsAreCountedAtTheFirstLayoutAndSitAtTheBottomRight)
{
    make(5);
    platform::PageControl* dots = carousel->pageControl();
    // The dots start at (221, 151), which leaves 15 px to the right edge and 3 px to the bottom.
    EXPECT_EQ(dots->geometry(), QRect(320 - 15 - 84, 180 - 29, 84, 26));
    carousel->setTotalPagesCount([] { return 7; });
    testsupport::processEvents();
    EXPECT_EQ(dots->numberOfPages(), 5) << "not updated after the first layout";

    // Unlike the dots, the wrapping uses the new count: with 7 pages, -1 becomes 6 and 7 becomes
    // 0.
    EXPECT_EQ(carousel->getValidNextPageIndexWithPageIndex(-1), 6);
    EXPECT_EQ(carousel->getValidNextPageIndexWithPageIndex(7), 0);
    EXPECT_EQ(carousel->getValidNextPageIndexWithPageIndex(3), 3);
}

TEST_F(CycleTest, TheCoverLabelShowsTheTitleHeldWhenItIsSwitchedOn)
{
    make(3);
    carousel->setTitle(QStringLiteral("first"));
    EXPECT_TRUE(carousel->titleLabel()->text().isEmpty()) << "setTitle alone does not change the label";
    carousel->setShowCoverTitle(true);
    testsupport::processEvents();
    EXPECT_EQ(carousel->titleLabel()->text(), QStringLiteral("first"));
    // The carousel is never shown in this test, so isVisible() would be false either way;
    // isVisibleTo() looks only at the cover's own state below it.
    EXPECT_TRUE(carousel->cover()->isVisibleTo(carousel));
    EXPECT_EQ(carousel->cover()->geometry(), QRect(0, 150, 320, 30));
    EXPECT_EQ(carousel->titleLabel()->geometry().topLeft(), QPoint(4, 157));
    carousel->setShowCoverTitle(false);
    EXPECT_FALSE(carousel->cover()->isVisibleTo(carousel));
}

TEST_F(CycleTest, TheTimerKeepsTheCarouselAliveUntilItEnds)
{
    auto* host = new QWidget;
    make(3);
    carousel->setParent(host);
    QPointer<CycleScrollView> guard(carousel);
    // Keeps the fixture's destructor from deleting the carousel a second time; from here on the
    // guard tracks it.
    carousel = nullptr;
    delete host;
    // A Qt parent deletes its children, so a guard that still points somewhere means the carousel
    // got out of the host's deletion.
    ASSERT_FALSE(guard.isNull());
    animations.advance(5400);
    EXPECT_EQ(guard->currentPageIndex(), 1);
    guard->endTimer();
    testsupport::processEvents();
    EXPECT_TRUE(guard.isNull());
}
