/*
 * Checks a pager that runs once through a list of pictures on a timer and tells its delegate when
 * the last one has had its turn. The fixture keeps the pager and a recording delegate, and load()
 * fills it with empty pictures, because the timing tests need only pages. Time moves through the
 * animation driver; the one test that loads a picture waits for a local server instead. A last
 * test checks the controller that holds such a pager over the whole screen.
 */
#include "base/GWImageService.h"
#include "base/GWImagesScrollView.h"
#include "base/GWImagesScrollViewController.h"
#include "platform/ImageLoader.h"
#include "platform/ImageView.h"
#include "platform/ManualClock.h"
#include "platform/Screen.h"
#include "platform/ScrollView.h"
#include "platform/Timer.h"
#include "tests/support/ManualAnimationDriver.h"
#include "tests/support/TestHelpers.h"
#include "tools/standin/HttpServer.h"
#include "tools/standin/StandInImages.h"

#include <gtest/gtest.h>

#include <QTest>

namespace {

// A missing name and an empty one are different values here, so a test can hand the pager either.
struct Picture : GWCommonInfoProtocol {
    std::optional<QString> name;
    std::optional<QString> address;
    QString commonInfoTitle() const override { return {}; }
    std::optional<QString> commonInfoImageURLString() const override { return address; }
    std::optional<QString> commonInfoImageName() const override { return name; }
};

GWImagesScrollView::Item picture(std::optional<QString> name = {}, std::optional<QString> address = {})
{
    auto item = std::make_shared<Picture>();
    item->name = std::move(name);
    item->address = std::move(address);
    return item;
}

struct Host : GWImagesScrollViewDelegate {
    int ends = 0;
    QList<int> taps;
    void imagesscrollViewDidSrollToLastImage(GWImagesScrollView*) override { ++ends; }
    void imagesScrollViewDidSelectedAtIndex(GWImagesScrollView*, int index) override { taps.append(index); }
};

struct ImagePager : ::testing::Test {
    platform::ManualClock clock{0};
    std::unique_ptr<testsupport::ManualAnimationDriver> animations;
    Host host;
    // Declared after the host and so destroyed before it: the pager never outlives its delegate.
    GWImagesScrollView view;

    void SetUp() override
    {
        platform::Clock::setCurrent(&clock);
        animations = std::make_unique<testsupport::ManualAnimationDriver>(clock);
        view.resize(320, 480);
        view.setDelegate(&host);
        view.show();
    }
    void TearDown() override { platform::Clock::setCurrent(nullptr); }
    // Pictures and interval are set first, because reload builds the pages and starts the timer
    // from them.
    void load(int count, double interval)
    {
        QList<GWImagesScrollView::Item> items;
        for (int i = 0; i < count; ++i)
            items.append(picture());
        view.setBanners(items);
        view.setTimeInterval(interval);
        view.reload();
    }
};

} // namespace

TEST_F(ImagePager, RunsThroughThePicturesOnceAndReportsTheLastOneOnce)
{
    // Each picture gets one period, the last one included: with three, the ticks lead to pages 1
    // and 2, and the third tick finds no next page and reports the end. An interval of 0 or less
    // is replaced by 3 seconds.
    const struct {
        int count;
        double interval;
        QList<int> pages; // the page after each period
        int endsAfter; // periods until the end is reported
        double intervalAfter;
    } runs[] = {
        {3, 2, {1, 2, 2}, 3, 2},
        {1, 2, {0}, 1, 2},
        {2, -1, {1, 1}, 2, 3},
        {2, 0, {1, 1}, 2, 3},
    };
    for (const auto& run : runs) {
        SCOPED_TRACE(QStringLiteral("%1 pictures every %2 s").arg(run.count).arg(run.interval).toStdString());
        host.ends = 0;
        load(run.count, run.interval);
        EXPECT_EQ(view.timeInterval(), run.intervalAfter);
        const qint64 period = qint64(run.intervalAfter * 1000);
        // Stops 1 ms before the first tick, so that each round of the loop starts exactly on one.
        // With a period of 2000, the end is checked at 2000 and the page at 3999, then at 4000 and
        // 5999.
        animations->advance(period - 1);
        EXPECT_EQ(view.currentPageIndex(), 0);
        for (int p = 0; p < run.pages.size(); ++p) {
            animations->advance(1);
            EXPECT_EQ(host.ends, p + 1 == run.endsAfter ? 1 : 0) << "period " << p + 1;
            animations->advance(period - 1); // the page animation has long ended
            EXPECT_EQ(view.currentPageIndex(), run.pages[p]) << "period " << p + 1;
        }
        // Five more periods must not bring a second report.
        animations->advance(period * 5);
        EXPECT_EQ(host.ends, 1);
        EXPECT_FALSE(view.scrollTimer()->isValid());
    }
}

TEST_F(ImagePager, NoPicturesShowNothingAndNeverEnd)
{
    view.setBanners({});
    view.reload();
    EXPECT_TRUE(view.imageViews().isEmpty());
    // With no pictures a timer is not even created, so there is nothing that could report an end.
    EXPECT_FALSE(view.scrollTimer());
    EXPECT_TRUE(view.contentScrollView()->isVisible());
    animations->advance(20000);
    EXPECT_EQ(host.ends, 0);

    // A host that starts the timer twice still has one timer, which ends once.
    load(1, 1);
    // load() has already started the timer through reload, so this is the second start.
    view.startTimmering();
    animations->advance(5000);
    EXPECT_EQ(host.ends, 1);
}

TEST_F(ImagePager, PagesShowTheResourcePictureElseTheAddressElseNothingAndTapsReportThePage)
{
    standin::HttpServer server;
    ASSERT_TRUE(server.listen());
    standin::StandInImages::install(server);
    const QString address = server.baseUrl().toString() + QStringLiteral("/standin/images/splash-1.jpg");
    QImage placeholder(4, 4, QImage::Format_RGB32);
    placeholder.fill(Qt::green);
    view.setLoadingPlaceholderImage(placeholder);
    // The first picture has both a name and an address, and the name wins. The second has an empty
    // name, which counts as none, so its address is used. The third has both empty and stays
    // blank.
    view.setBanners({picture(QStringLiteral("success"), address + QStringLiteral("?unused")),
                     picture(QString(), address), picture(QString(), QString())});
    view.setTimeInterval(100);
    view.reload();

    const QList<platform::ImageView*> pages = view.imageViews();
    ASSERT_EQ(pages.size(), 3);
    EXPECT_EQ(pages[0]->image(), GWImageService::imageNamed(QStringLiteral("success")));
    EXPECT_TRUE(pages[0]->imageURL().isEmpty());
    // The placeholder stands in only where a picture is on its way; the page without an address
    // does not get it.
    EXPECT_EQ(pages[1]->image(), placeholder);
    EXPECT_TRUE(pages[2]->image().isNull());
    EXPECT_EQ(view.contentScrollView()->contentSize(), QSizeF(960, 480));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(view.contentScrollView()->frameInContent(pages[i]), QRect(i * 320, 0, 320, 480));
    // The picture comes over a real local connection, which the manual clock does not drive, so
    // the test waits for it.
    ASSERT_TRUE(testsupport::waitUntil([&] { return pages[1]->image() != placeholder; }));
    EXPECT_FALSE(pages[1]->image().isNull());
    EXPECT_EQ(server.requests().size(), 1); // the named picture's address is never asked

    // Puts page 1 under the pointer. The click at (100, 100) goes to the visible area, so the
    // reported index has to come from the page shown there.
    view.contentScrollView()->setContentOffset(QPointF(320, 0));
    QTest::mouseClick(view.contentScrollView()->viewport(), Qt::LeftButton, {}, QPoint(100, 100));
    testsupport::processEvents();
    EXPECT_EQ(host.taps, QList<int>{1});
}

TEST(GWImagesScrollViewController, HoldsOnePagerOverTheScreen)
{
    GWImagesScrollViewController page;
    GWImagesScrollView* pager = page.imagesScrollView();
    // Asking twice gives the same pager, so a host can set it up through one call and find it
    // again through the next.
    EXPECT_EQ(pager, page.imagesScrollView());
    EXPECT_EQ(pager->parentWidget(), page.view());
    EXPECT_EQ(pager->geometry(), platform::Screen::mainScreen().bounds());
}
