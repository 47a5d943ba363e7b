/*
 * Tests how long the splash view stays, how it fades, which placeholder it uses and how its
 * pictures are fetched ahead. A manual clock and animation driver are installed for each test, so
 * time in the timing test moves by advance() and limits can be checked to the millisecond. A run
 * sets the picture information on the manager, shows the view, advances time and then asks whether
 * the manager still has a view. The download test takes the manual clock out again because it
 * waits for a real local HTTP server.
 */
#include "base/GWImagesScrollView.h"
#include "features/home/ZRSplashViewManager.h"
#include "platform/Animation.h"
#include "platform/Application.h"
#include "platform/ImageLoader.h"
#include "platform/ManualClock.h"
#include "platform/Screen.h"
#include "tests/support/ManualAnimationDriver.h"
#include "tests/support/TestHelpers.h"
#include "tools/standin/HttpServer.h"
#include "tools/standin/StandInImages.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>

namespace {

// Members are destroyed in reverse order: the window goes first, and the driver goes before the
// clock it was given.
struct Splash : ::testing::Test {
    platform::ManualClock clock{0};
    std::unique_ptr<testsupport::ManualAnimationDriver> animations;
    ZRSplashViewManager manager;
    QWidget window;

    void SetUp() override
    {
        platform::Clock::setCurrent(&clock);
        animations = std::make_unique<testsupport::ManualAnimationDriver>(clock);
        window.resize(platform::Screen::mainScreen().size());
        // The splash view is expected to be a child of the key window and to cover the screen's
        // bounds, so the window takes the screen's size first.
        platform::Application::shared().setKeyWindow(&window);
    }
    void TearDown() override
    {
        // Both shared settings point at members of this fixture, so they are cleared before those
        // members are destroyed.
        platform::Application::shared().setKeyWindow(nullptr);
        platform::Clock::setCurrent(nullptr);
    }
    void show(int pictures, const QString& playTime)
    {
        ZRSplashImagesInfo info;
        for (int i = 0; i < pictures; ++i)
            info.imagesURL.append(QStringLiteral("http://127.0.0.1:1/splash-%1.jpg").arg(i));
        info.playTime = playTime;
        manager.setSplashImagesInfo(info);
        manager.showSplashView();
    }
    // An object released with deleteLater lives on until its DeferredDelete event is delivered.
    // Those events are flushed first; otherwise a finished view could still be reported as
    // present.
    bool gone()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return !manager.splashView();
    }
};

} // namespace

TEST_F(Splash, ShowsEachPictureForPlayTimeThenFadesAndGoes)
{
    const struct {
        int pictures;
        QString playTime;
        // Three pictures at "2" seconds give 3 × 2 × 1000 = 6000 ms. An empty text, "0" and "abc"
        // fall back to 3 seconds a picture, so two pictures take 6000 ms. Fractions count: two
        // pictures at "1.5" take 3000 ms.
        qint64 showMs; // n × t
    } runs[] = {
        {3, QStringLiteral("2"), 6000}, {1, QStringLiteral("2"), 2000},   {1, QString(), 3000},
        {2, QStringLiteral("0"), 6000}, {2, QStringLiteral("abc"), 6000}, {2, QStringLiteral("1.5"), 3000},
    };
    // The same manager serves the runs one after another, so each run must end with its view gone
    // before the next begins.
    for (const auto& run : runs) {
        SCOPED_TRACE(QStringLiteral("%1 pictures, playTime %2").arg(run.pictures).arg(run.playTime).toStdString());
        show(run.pictures, run.playTime);
        GWImagesScrollView* view = manager.splashView();
        ASSERT_TRUE(view);
        EXPECT_EQ(view->parentWidget(), &window);
        EXPECT_EQ(view->geometry(), platform::Screen::mainScreen().bounds());
        EXPECT_EQ(view->banners().size(), run.pictures);
        EXPECT_EQ(*view->banners().first()->commonInfoImageURLString(), manager.splashImagesInfo().imagesURL.first());
        // Stops one millisecond before the end of the show time, when the view must still be fully
        // opaque.
        animations->advance(run.showMs - 1);
        EXPECT_EQ(platform::Animation::opacity(view), 1.0);
        view->handleTap(); // a tap changes nothing
        // The first millisecond completes the show time and 150 more reach the middle of the 300
        // ms fade, so opacity must lie strictly between 0 and 1.
        animations->advance(1 + 150);
        EXPECT_FALSE(gone());
        EXPECT_LT(platform::Animation::opacity(view), 1.0);
        EXPECT_GT(platform::Animation::opacity(view), 0.0);
        // That makes 350 ms since the fade began, past its end.
        animations->advance(200);
        EXPECT_TRUE(gone()) << "removed once the 0.3 s fade ends";
    }
}

TEST_F(Splash, NoAddressesShowNothing)
{
    // Covers a manager that was given no information, then one given an empty address list.
    EXPECT_FALSE(manager.needsShowSplashView());
    manager.showSplashView();
    EXPECT_FALSE(manager.splashView());
    show(0, QStringLiteral("2"));
    EXPECT_FALSE(manager.splashView());
}

TEST_F(Splash, PlaceholderFollowsTheScreenModeInPixels)
{
    // The choice needs an exact pixel size. 375 × 667 is half of 750 × 1334 and still gets
    // "app_splash_6p", the fallback that an invalid default QSize also gets.
    const struct {
        QSize pixels;
        const char* name;
    } modes[] = {
        {{640, 960}, "app_splash_4s"},   {{640, 1136}, "app_splash_5"}, {{750, 1334}, "app_splash_6"},
        {{1242, 2208}, "app_splash_6p"}, {{375, 667}, "app_splash_6p"}, {{}, "app_splash_6p"},
    };
    for (const auto& mode : modes)
        EXPECT_EQ(ZRSplashViewManager::placeholderImageName(mode.pixels), QLatin1String(mode.name)) << mode.name;

    qputenv("CITYMEDIA_SCREEN_SCALE", "2");
    EXPECT_EQ(platform::Screen::mainScreen().pixelSize(), platform::Screen::mainScreen().size() * 2);
    show(1, QStringLiteral("2"));
    // Removed before the assertion below, which may leave the test early; the doubled scale would
    // otherwise carry over into later tests.
    qunsetenv("CITYMEDIA_SCREEN_SCALE");
    ASSERT_TRUE(manager.splashView());
    EXPECT_FALSE(manager.splashView()->loadingPlaceholderImage().isNull());
}

TEST_F(Splash, DownloadPutsThePicturesInTheCache)
{
    // A manual clock would stand still while the test waits for real network answers.
    platform::Clock::setCurrent(nullptr);
    standin::HttpServer server;
    ASSERT_TRUE(server.listen());
    standin::StandInImages::install(server);
    ZRSplashImagesInfo info;
    for (const char* name : {"splash-cache-1.jpg", "splash-cache-2.jpg"})
        info.imagesURL.append(server.baseUrl().toString() + QStringLiteral("/standin/images/") + QLatin1String(name));
    manager.setSplashImagesInfo(info);
    manager.downloadSplashImages();
    // The downloads finish in the background, so the cache is polled until it holds a picture for
    // each address.
    EXPECT_TRUE(testsupport::waitUntil([&] {
        for (const QString& address : std::as_const(info.imagesURL))
            if (platform::ImageLoader::shared().imageFromCache(QUrl(address)).isNull())
                return false;
        return true;
    }));
    EXPECT_FALSE(manager.splashView()) << "downloading shows nothing";
}
