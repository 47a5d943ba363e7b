/*
 * Drives a banner carousel through its public calls: setBanners hands over the items, reload
 * builds the pages and the timer, and the checks read the dots, caption, scroll offset and timer.
 * The fixture makes a manual clock current before it creates the banner, so time passes when a
 * test advances it, and the animation driver works on that same clock. Taps come back through a
 * recording delegate owned by the fixture. The strip test at the end does without the fixture and
 * runs two banner classes through one loop to compare their layouts.
 */
#include "base/GWBannerScrollView.h"
#include "base/VRTBannerScrollView.h"
#include "platform/ImageView.h"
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

// The title serves twice, as the caption and as the tail of the picture address, so a wrong page
// shows up as a wrong caption.
struct BannerItem : VRTCommonInfoProtocol {
    QString title;
    explicit BannerItem(QString t)
        : title(std::move(t))
    {
    }
    // No picture is fetched: the page keeps the placeholder.
    QString commonInfoImageURLString() const override { return QStringLiteral("file:///banner/") + title; }
    QString commonInfoTitle() const override { return title; }
};

QList<VRTBannerScrollView::Item> items(int count)
{
    QList<VRTBannerScrollView::Item> list;
    for (int i = 0; i < count; ++i)
        list.append(std::make_shared<BannerItem>(QStringLiteral("banner %1").arg(i)));
    return list;
}

// Keeps a list rather than the last index, so a tap reported twice would show as {0, 0} and fail
// the comparison with {0}.
struct RecordingDelegate : VRTBannerScrollViewDelegate {
    QList<int> selected;
    int placeholderTaps = 0;
    void bannerScrollViewDidSelectedAtIndex(VRTBannerScrollView*, int index) override { selected.append(index); }
    void placeholderSelectedInBannerScrollView(VRTBannerScrollView*) override { ++placeholderTaps; }
};

// A 320 × 160 banner on a manual clock whose animations follow the clock.
class BannerTest : public ::testing::Test {
protected:
    BannerTest()
    {
        // Has to come before the banner is created and reloaded, so that the timer it starts
        // counts on this clock and not on real time.
        platform::Clock::setCurrent(&clock);
        banner = new VRTBannerScrollView;
        banner->resize(320, 160);
        banner->setDelegate(&delegate);
        placeholder = QImage(8, 8, QImage::Format_RGB32);
        placeholder.fill(Qt::gray);
        banner->setLoadingPlaceholderImage(placeholder);
    }
    ~BannerTest() override
    {
        // The banner goes while its clock is still current. The delegate is a member and so
        // outlives this body. A test that deletes the banner itself must set the pointer to null,
        // which makes this delete harmless.
        delete banner;
        platform::Clock::setCurrent(nullptr);
    }
    // The page the banner shows: its dots, its caption and where its pictures stand.
    std::tuple<int, QString, double> shown()
    {
        return {banner->pageControl()->currentPage(), banner->titleLabel()->text(),
                banner->contentScrollView()->contentOffset().x()};
    }

    // Must stay declared above the driver, which is constructed from it: members are built in the
    // order of declaration.
    platform::ManualClock clock{0};
    testsupport::ManualAnimationDriver animations{clock};
    VRTBannerScrollView* banner = nullptr;
    RecordingDelegate delegate;
    QImage placeholder;
};

} // namespace

TEST_F(BannerTest, ThreeBannersAdvanceEveryThreeSecondsAndJumpBackFromTheLast)
{
    banner->setBanners(items(3));
    banner->reload();
    EXPECT_EQ(banner->timeInterval(), 3.0);
    ASSERT_EQ(banner->imageViews().size(), 3);
    EXPECT_EQ(banner->imageViews()[0]->image(), placeholder);
    // Three pages of 320 points make 960; there is no extra copy of a page at either end.
    EXPECT_EQ(banner->contentScrollView()->contentSize(), QSizeF(960, 160));
    // isVisibleTo tells whether the child would show if the banner did, so it can be asked before
    // show().
    EXPECT_TRUE(banner->pageControl()->isVisibleTo(banner));
    // Moves the checks off the beat: from 400 ms, a step of 2600 lands on the tick at 3000, and
    // the next 400 let the slide finish.
    animations.advance(400);
    EXPECT_EQ(shown(), std::make_tuple(0, QStringLiteral("banner 0"), 0.0));

    const std::tuple<int, QString, double> expected[] = {
        {1, "banner 1", 320.0}, {2, "banner 2", 640.0}, {0, "banner 0", 0.0}, {1, "banner 1", 320.0}};
    // The ticks fall at 3000, 6000, 9000 and 12000 ms and give pages 1, 2, 0 and 1; the resting
    // offset is the page times 320.
    for (const auto& step : expected) {
        animations.advance(2600);
        EXPECT_EQ(std::get<0>(shown()), std::get<0>(step)) << "dots and caption move when the tick starts";
        animations.advance(400);
        EXPECT_EQ(shown(), step);
    }

    // From the last page the offset is back at 0 the moment the tick runs, without animation.
    animations.advance(2600);
    animations.advance(400);
    ASSERT_EQ(std::get<0>(shown()), 2);
    // The loop ended on page 1 at 12400 ms, the tick at 15000 brought page 2, and this step
    // reaches the tick at 18000.
    animations.advance(2600);
    clock.advance(400);
    EXPECT_EQ(shown(), std::make_tuple(0, QStringLiteral("banner 0"), 0.0));
}

TEST_F(BannerTest, ATickAfterASwipeGoesOnFromThePageTheUserLeft)
{
    banner->setBanners(items(4));
    banner->reload();
    animations.advance(1000);
    platform::ScrollView* scroll = banner->contentScrollView();
    scroll->beginDragging();
    // Dragging 600 points to the left is 1.875 pages of 320, so the view settles on page 2, at
    // 640.
    scroll->dragBy(QPointF(-600, 0));
    scroll->endDragging();
    animations.advance(500);
    EXPECT_EQ(shown(), std::make_tuple(2, QStringLiteral("banner 2"), 640.0));
    // The swipe does not restart the timer: this step runs from 1500 to 3500 ms and holds the tick
    // at 3000 counted from the reload. The tick goes from page 2 to page 3, not to page 1 as it
    // would without the swipe.
    animations.advance(2000);
    EXPECT_EQ(shown(), std::make_tuple(3, QStringLiteral("banner 3"), 960.0));
}

TEST_F(BannerTest, OneBannerHasNoDotsNoTimerAndReportsIndexZero)
{
    banner->setBanners(items(1));
    banner->setTimeInterval(2);
    banner->reload();
    EXPECT_FALSE(banner->scrollTimer());
    EXPECT_FALSE(banner->pageControl()->isVisibleTo(banner));
    EXPECT_EQ(banner->titleLabel()->text(), QStringLiteral("banner 0"));
    banner->show();
    QTest::mouseClick(banner->contentScrollView()->viewport(), Qt::LeftButton, {}, QPoint(100, 50));
    testsupport::processEvents();
    EXPECT_EQ(delegate.selected, QList<int>{0});
    // Five intervals of 2 seconds pass, so a timer started by mistake would have moved the offset.
    animations.advance(10000);
    EXPECT_EQ(banner->contentScrollView()->contentOffset().x(), 0.0);

    // A delegate that answers neither message hears nothing.
    VRTBannerScrollViewDelegate silent;
    banner->setDelegate(&silent);
    banner->handleTap();
    EXPECT_EQ(delegate.selected.size(), 1);
}

TEST_F(BannerTest, WithoutItemsThePlaceholderShowsAndItsTapAsksAgain)
{
    banner->reload();
    EXPECT_FALSE(banner->scrollTimer());
    EXPECT_EQ(banner->placeholderImageView()->image(), placeholder);
    EXPECT_TRUE(banner->placeholderImageView()->isVisibleTo(banner));
    EXPECT_FALSE(banner->contentScrollView()->isVisibleTo(banner));
    EXPECT_FALSE(banner->hasBottomContainerView()) << "no strip, dots or caption without items";
    banner->show();
    QTest::mouseClick(banner->placeholderImageView(), Qt::LeftButton, {}, QPoint(10, 10));
    testsupport::processEvents();
    EXPECT_EQ(delegate.placeholderTaps, 1);

    // Items later: a new reload tears the placeholder state down.
    banner->setBanners(items(2));
    banner->reload();
    EXPECT_FALSE(banner->placeholderImageView()->isVisibleTo(banner));
    EXPECT_TRUE(banner->scrollTimer() && banner->scrollTimer()->isValid());
    // Holding the shared pointer keeps the old timer object alive, so its validity can still be
    // asked after the next reload.
    const std::shared_ptr<platform::Timer> first = banner->scrollTimer();
    banner->reload();
    EXPECT_FALSE(first->isValid()) << "each reload ends the timer of the one before";
    EXPECT_EQ(banner->imageViews().size(), 2);
}

TEST_F(BannerTest, ReleasingTheBannerStopsItsTimer)
{
    banner->setBanners(items(3));
    banner->reload();
    const std::shared_ptr<platform::Timer> timer = banner->scrollTimer();
    QPointer<VRTBannerScrollView> guard(banner);
    delete banner;
    banner = nullptr;
    EXPECT_TRUE(guard.isNull());
    EXPECT_FALSE(timer->isValid());
    // Runs past three tick times, at which a timer still firing would reach the deleted banner.
    animations.advance(10000);
}

TEST(BannerStrip, TheTwoBannersPlaceTheirDotsAndCaptionAlongTheBottom)
{
    // Both strips are 28 high and start at 160 - 28 = 132. The first class centres its dots in 320
    // - 2 * 20 = 280 points; the second puts 39 points of dots 14 from the right edge, at x = 267.
    const struct {
        const char* name;
        VRTBannerScrollView* banner;
        QRect dots;
        Qt::Alignment alignment;
    } cases[] = {
        {"VRT", new VRTBannerScrollView, QRect(20, 0, 280, 28), Qt::AlignHCenter},
        {"GW", new GWBannerScrollView, QRect(320 - 14 - 39, 0, 39, 28), Qt::AlignRight},
    };
    for (const auto& c : cases) {
        // Takes over the raw pointer from the table, so the banner is deleted at the end of its
        // turn.
        std::unique_ptr<VRTBannerScrollView> banner(c.banner);
        banner->resize(320, 160);
        banner->setBanners(items(3));
        banner->reload();
        EXPECT_EQ(banner->bottomContainerView()->geometry(), QRect(0, 132, 320, 28)) << c.name;
        EXPECT_EQ(banner->pageControl()->geometry(), c.dots) << c.name;
        EXPECT_EQ(banner->pageControl()->contentHorizontalAlignment(), c.alignment) << c.name;
        EXPECT_EQ(banner->titleLabel()->geometry(), QRect(14, 0, 306, 28)) << c.name;
        banner->show();
        // Resizing after the reload checks that pages already built follow the new size.
        banner->resize(375, 187);
        EXPECT_EQ(banner->imageViews()[2]->geometry().size(), QSize(375, 187)) << c.name;
        banner->scrollTimer()->invalidate();
    }
}
