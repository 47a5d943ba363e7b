/*
 * Opens, swipes, zooms and closes a full-screen picture browser over a small window of thumbnails,
 * and checks positions, delegate calls and clean-up. The browser is one shared object that
 * outlives each test, so SetUp resets its source view and delegate, and TearDown cleans it before
 * the window goes. Animations and tap delays run on the manual clock and move only when a test
 * advances it. Full-size pictures come from a local HTTP server, so those checks wait for the
 * reply instead. Phases logs the delegate calls as text, which lets a test compare their order and
 * page index in one go.
 */
#include "base/QNBImageView.h"
#include "base/QNFullScreenImageBrowser.h"
#include "platform/ImageView.h"
#include "platform/ManualClock.h"
#include "platform/PageControl.h"
#include "platform/ScrollView.h"
#include "platform/ViewController.h"
#include "platform/ViewTag.h"
#include "platform/Window.h"
#include "tests/support/ManualAnimationDriver.h"
#include "tests/support/TestHelpers.h"
#include "tools/standin/HttpServer.h"
#include "tools/standin/StandInImages.h"

#include <gtest/gtest.h>

#include <QTest>

using platform::ViewTag;

namespace {

struct Phases : QObject, QNFullScreenImageBrowserDelegate {
    QStringList seen;
    // Runs inside the last delegate call, while the browser still has its views in place; after
    // the close they are detached and can no longer be measured.
    std::function<void()> onDidDisappear;
    void fullScreenImageBrowserWillAppear(int i) override { seen << QStringLiteral("will appear %1").arg(i); }
    void fullScreenImageBrowserDidAppear(int i) override { seen << QStringLiteral("did appear %1").arg(i); }
    void fullScreenImageBrowserWillDisappear(int i) override { seen << QStringLiteral("will disappear %1").arg(i); }
    void fullScreenImageBrowserDidDisappear(int i) override
    {
        seen << QStringLiteral("did disappear %1").arg(i);
        if (onDidDisappear)
            onDidDisappear();
    }
};

// A 320 × 480 window whose page shows three thumbnails in a row and one more below.
struct Browser : ::testing::Test {
    platform::ManualClock clock{0};
    // Built in SetUp rather than as a plain member, so that the manual clock is already the
    // current one.
    std::unique_ptr<testsupport::ManualAnimationDriver> animations;
    standin::HttpServer server;
    std::unique_ptr<platform::Window> window;
    platform::ViewController* page = nullptr;
    QList<QNBImageView*> thumbnails;
    QNBImageView* extra = nullptr;
    Phases phases;
    QNFullScreenImageBrowser& browser = QNFullScreenImageBrowser::sharedInstance();

    void SetUp() override
    {
        platform::Clock::setCurrent(&clock);
        animations = std::make_unique<testsupport::ManualAnimationDriver>(clock);
        ASSERT_TRUE(server.listen());
        standin::StandInImages::install(server);
        // Has to be set before the window is made, since the window takes its size from it.
        qputenv("CITYMEDIA_SCREEN_SIZE", "320x480");
        window = std::make_unique<platform::Window>();
        page = new platform::ViewController;
        window->setRootViewController(page);
        window->makeKeyAndVisible();
        for (int i = 0; i < 4; ++i) {
            auto* thumbnail = new QNBImageView(page->view());
            // Thumbnails 0 to 2 stand at x 10, 110 and 210 with y 100; the fourth stands at (10,
            // 200). The rectangles expected in the tests come from these places.
            thumbnail->setGeometry(i < 3 ? 10 + 100 * i : 10, i < 3 ? 100 : 200, 80, 60);
            QImage picture(8, 6, QImage::Format_RGB32);
            picture.fill(QColor::fromHsv(i * 60, 200, 200));
            thumbnail->setImage(picture);
            // The address leads to a different picture from the small coloured one set above, so a
            // test can tell when the full-size one is used.
            thumbnail->setUrl(
                QUrl(server.baseUrl().toString() + QStringLiteral("/standin/images/photo-%1.jpg").arg(i)));
            thumbnail->show();
            (i < 3 ? thumbnails.append(thumbnail) : void(extra = thumbnail));
        }
        browser.setSourceView(nullptr);
        browser.setDelegate(&phases);
    }
    void TearDown() override
    {
        // Comes before the window is destroyed: an open browser has its container inside the
        // page's view and would otherwise go down with it, while the shared browser lives on into
        // the next test.
        browser.clean();
        window.reset();
        qunsetenv("CITYMEDIA_SCREEN_SIZE");
        platform::Clock::setCurrent(nullptr);
    }
    platform::ScrollView* container() { return browser.fullScreenView(); }
};

} // namespace

TEST_F(Browser, OpensOnTheTappedThumbnailGrowingFromItsPlaceAndBuildsEveryPage)
{
    browser.showFullScreenImageViews(thumbnails, thumbnails[1]);
    EXPECT_EQ(phases.seen, QStringList{QStringLiteral("will appear 1")});
    EXPECT_EQ(container()->parentWidget(), page->view());
    // The opening starts exactly on thumbnail 1; frameInContent gives the place in the container's
    // content coordinates.
    EXPECT_EQ(container()->frameInContent(browser.sourceImageView()), QRect(110, 100, 80, 60));
    EXPECT_EQ(browser.animationDuration(), 0.3);

    // The opening takes 0.3 s, so this is the very moment it ends and the pages are there.
    animations->advance(300);
    EXPECT_EQ(phases.seen, (QStringList{QStringLiteral("will appear 1"), QStringLiteral("did appear 1")}));
    ASSERT_EQ(browser.pages().size(), 3);
    // Three pages of 320 side by side make 960, and page 1 starts at 320.
    EXPECT_EQ(container()->contentSize(), QSizeF(960, 480));
    EXPECT_EQ(container()->contentOffset(), QPointF(320, 0));
    EXPECT_EQ(container()->frameInContent(browser.pages()[2]), QRect(640, 0, 320, 480));
    EXPECT_EQ(browser.pageControl()->numberOfPages(), 3);
    EXPECT_EQ(browser.pageControl()->currentPage(), 1);
    EXPECT_EQ(browser.pageControl()->geometry(), QRect(0, 440, 320, 40));
    // The picture that grew from the thumbnail is taken out of the view once the real pages have
    // replaced it.
    EXPECT_EQ(browser.sourceImageView()->parentWidget(), nullptr);
    // Every page asks for its full-size picture at once.
    ASSERT_TRUE(testsupport::waitUntil([&] { return server.requests().size() == 3; }));
    // The browser's own zoom callback is the way to the picture view inside a page.
    auto* shown = qobject_cast<platform::ImageView*>(browser.viewForZoomingInScrollView(browser.pages()[1]));
    ASSERT_TRUE(testsupport::waitUntil([&] { return !shown->image().isNull(); }));
    EXPECT_EQ(shown->imageURL(), thumbnails[1]->url());
    testsupport::saveWidgetPicture(window.get(), QStringLiteral("full-screen-image-browser"));
}

TEST_F(Browser, ASetIsTheListWithTheTappedThumbnailAddedAndKeepsItsTags)
{
    browser.showFullScreenImageViews({}, nullptr); // nothing to show: nothing happens
    EXPECT_TRUE(phases.seen.isEmpty());
    EXPECT_EQ(container()->parentWidget(), nullptr);

    // The tapped thumbnail is not in the list, so it is appended: two listed ones plus this one
    // make three pages, and it opens at index 2.
    browser.showFullScreenImageViews({thumbnails[0], thumbnails[1]}, extra);
    animations->advance(300);
    EXPECT_EQ(browser.pages().size(), 3);
    EXPECT_EQ(browser.currentIndex(), 2);
    EXPECT_EQ(browser.imageViews().last(), extra);
    browser.hideFullScreenImageViews();
    animations->advance(300);
    // The tags number the thumbnails by page and are still there after the browser has closed.
    EXPECT_EQ(ViewTag::tag(thumbnails[0]), 0);
    EXPECT_EQ(ViewTag::tag(thumbnails[1]), 1);
    EXPECT_EQ(ViewTag::tag(extra), 2);

    // Without a thumbnail: page 0 at once, from the first thumbnail's place.
    browser.setDelegate(&phases);
    // Closing dropped the delegate, hence the new setDelegate, but the log still holds the first
    // showing and would spoil the comparison below.
    phases.seen.clear();
    browser.showFullScreenImageViews(thumbnails, nullptr);
    EXPECT_EQ(browser.animationDuration(), 0);
    // With a duration of 0 both calls come before showFullScreenImageViews returns, so the clock
    // is not moved here.
    EXPECT_EQ(phases.seen, (QStringList{QStringLiteral("will appear 0"), QStringLiteral("did appear 0")}));
    EXPECT_EQ(browser.thumbImageView(), thumbnails[0]);
    EXPECT_EQ(container()->contentOffset(), QPointF(0, 0));
}

TEST_F(Browser, DotsFollowTheDragRoundingHalvesAwayFromZeroAndASwipeResetsTheZoom)
{
    browser.showFullScreenImageViews(thumbnails, thumbnails[0]);
    animations->advance(300);
    platform::ScrollView* first = browser.pages()[0];
    browser.handleDoubleTap(first, QPointF(160, 240));
    animations->advance(300);
    EXPECT_EQ(first->zoomScale(), 2);

    container()->beginDragging();
    // 159 / 320 is just under a half and rounds to page 0. One more pixel makes it 0.5, which
    // rounds up to page 1.
    container()->dragBy(QPointF(-159, 0));
    EXPECT_EQ(browser.pageControl()->currentPage(), 0);
    container()->dragBy(QPointF(-1, 0)); // exactly half a page
    EXPECT_EQ(browser.pageControl()->currentPage(), 1);
    EXPECT_EQ(browser.currentIndex(), 0); // not before the pages settle
    container()->endDragging();
    // Gives the released drag time to slide on to page 1. Only then does the index change and the
    // page left behind go back to scale 1.
    animations->advance(400);
    EXPECT_EQ(browser.currentIndex(), 1);
    EXPECT_EQ(first->zoomScale(), 1);
    EXPECT_EQ(browser.pageControl()->currentPage(), 1);
}

TEST_F(Browser, ADoubleTapZoomsOntoTheRectangleAroundItAndASecondOneZoomsBack)
{
    // The rectangle is the page size divided by the scale, centred on the tap. At scale 2 it is
    // 160 × 240, so a tap at (160, 240) gives the origin (80, 120). It is not held inside the
    // page: a tap at (0, 0) gives (-80, -120).
    const struct {
        float scale;
        QPointF centre;
        QRectF rect;
    } rects[] = {
        {2, {160, 240}, {80, 120, 160, 240}}, {2, {0, 0}, {-80, -120, 160, 240}}, {4, {160, 240}, {120, 180, 80, 120}}};
    browser.showFullScreenImageViews(thumbnails, thumbnails[2]);
    animations->advance(300);
    platform::ScrollView* shown = browser.pages()[2];
    for (const auto& r : rects)
        EXPECT_EQ(QNFullScreenImageBrowser::zoomRectForScale(r.scale, r.centre, shown), r.rect);

    // The container only pages sideways, so it has no view to zoom; each page has its own.
    EXPECT_EQ(browser.viewForZoomingInScrollView(container()), nullptr);
    EXPECT_NE(browser.viewForZoomingInScrollView(shown), nullptr);
    browser.handleDoubleTap(shown, QPointF(160, 240));
    animations->advance(300);
    EXPECT_EQ(shown->zoomScale(), 2);
    EXPECT_EQ(shown->contentOffset(), QPointF(160, 240)); // (80, 120) of the picture at the top left
    // Zooming back does not depend on where the tap lands, so this one is far from the first.
    browser.handleDoubleTap(shown, QPointF(10, 10));
    animations->advance(300);
    EXPECT_EQ(shown->zoomScale(), 1);
}

TEST_F(Browser, ASingleTapClosesOntoTheThumbnailOfThePageShownOrOntoTheSourceView)
{
    QRectF endRect;
    // Measured in the callback because the browser is emptied right after it.
    phases.onDidDisappear = [&] { endRect = container()->frameInContent(browser.sourceImageView()); };
    const struct {
        bool withSourceView;
        // The offset of page 2, 640, is added to the thumbnail's own x: 640 + 210 = 850.
        QRect end; // in the container's content, which stands at page 2
    } closings[] = {{false, QRect(640 + 210, 100, 80, 60)}, {true, QRect(640 + 10, 200, 80, 60)}};
    for (const auto& closing : closings) {
        SCOPED_TRACE(closing.withSourceView);
        browser.setDelegate(&phases);
        browser.setSourceView(closing.withSourceView ? extra : nullptr);
        phases.seen.clear();
        browser.showFullScreenImageViews(thumbnails, thumbnails[1]);
        if (closing.withSourceView) { // the opening grows from the source view too
            EXPECT_EQ(container()->frameInContent(browser.sourceImageView()).topLeft(),
                      QPoint(10, 200) + QPoint(int(container()->contentOffset().x()), 0));
        }
        animations->advance(300);
        // Sets the offset and reports the end of the movement by hand, which stands for a finished
        // swipe from page 1 to page 2. The close must then aim at thumbnail 2, not at the one that
        // was tapped.
        container()->setContentOffset(QPointF(640, 0));
        browser.scrollViewDidEndDecelerating(container());

        QWidget* target = browser.pages()[2]->viewport();
        QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(100, 100));
        // At 200 ms a second tap could still make it a double tap; by 400 ms the single tap has
        // counted and the close has begun.
        animations->advance(200);
        EXPECT_FALSE(phases.seen.contains(QStringLiteral("will disappear 2"))); // waits for a second tap
        animations->advance(200);
        EXPECT_TRUE(phases.seen.contains(QStringLiteral("will disappear 2")));
        // The pages go as soon as the close starts; only the shrinking picture is animated after
        // that.
        EXPECT_TRUE(browser.pages().isEmpty());
        animations->advance(300);
        EXPECT_EQ(phases.seen.last(), QStringLiteral("did disappear 2"));
        EXPECT_EQ(endRect.toRect(), closing.end);
        // Cleaned: nothing of the showing is held.
        EXPECT_EQ(container()->parentWidget(), nullptr);
        EXPECT_EQ(browser.pageControl()->parentWidget(), nullptr);
        EXPECT_EQ(browser.delegate(), nullptr);
        EXPECT_TRUE(browser.imageViews().isEmpty());
        // Cleaning leaves the source view alone, so whoever set it has to reset it, as each round
        // of this loop does.
        EXPECT_EQ(browser.sourceView(), closing.withSourceView ? extra : nullptr);
    }
}
