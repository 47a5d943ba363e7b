// The live television pages over the loopback station: the channel list in pages of ten and
// its rows, and the channel page (requests, the programme list scrolled to the one on air,
// share in and out of login, full screen and back, the coupon tip, the network hints, the
// spinner). Players run on a scripted backend, but for leaving a playing page (players on worker
// threads whose stop holds) and the stand-in's real live stream.
#include "base/QNImageExtension.h"
#include "features/radio/QNVideoCouponView.h"
#include "features/video/QNVideoBottomVBar.h"
#include "features/video/QNVideoBroadDetail2Controller.h"
#include "features/video/QNVideoDetailPlayBarBottom.h"
#include "features/video/QNVideoDetailPlayBarTop.h"
#include "features/video/QNVideoLiveListCell.h"
#include "features/video/QNVideoLiveListController.h"
#include "features/video/QNVideoTopVBar.h"
#include "platform/ActivityIndicatorView.h"
#include "platform/Button.h"
#include "platform/ClassRegistry.h"
#include "platform/MoviePlayer.h"
#include "platform/MoviePlayerView.h"
#include "platform/MoviePlayerWorker.h"
#include "platform/MoviePlayerWorkerBackend.h"
#include "platform/NavigationController.h"
#include "platform/NotificationCenter.h"
#include "platform/ProgressHUD.h"
#include "platform/ShareService.h"
#include "platform/ShareSheet.h"
#include "platform/TableView.h"
#include "platform/UserDefaults.h"
#include "platform/ViewFrame.h"
#include "platform/Window.h"
#include "tests/features/FeatureStandIn.h"
#include "tests/features/video/VideoTestSupport.h"
#include "tests/services/station/support/StationTestSupport.h"
#include "tests/support/ScriptedPlayerBackend.h"
#include "tests/support/TestHelpers.h"
#include "tools/standin/MediaStandIn.h"
#include "tools/standin/VideoApiStandIn.h"

#include <gtest/gtest.h>

#include <QPointer>
#include <QTest>
#include <QTimer>

#include <cmath>

using standin::HttpRequest;
using standin::HttpResponse;

namespace {

// Drives the live channel list and channel page end to end against a fake station, then checks the
// widgets, the shared services and the requests the station recorded. A test usually opens a page
// with openChannel, waits for its answer with waitForModel, and then calls the page's handlers or
// sends real clicks. The player backend factory, the network status and the login outlive a single
// test, so SetUp puts the first two in place and TearDown clears all three. A test that needs
// another factory, status or answer must set it before it opens the page.
class LiveChannels : public ::testing::Test {
protected:
    // The expected rectangles below, such as the 375 by 210 picture, hold only at this width.
    LiveChannels()
        : screen(375)
    {
    }
    void SetUp() override
    {
        platform::MoviePlayer::setDefaultBackendFactory(
            [] { return std::make_unique<testsupport::ScriptedPlayerBackend>(); });
        // "cellular" and "none" put a hint on the window, so every test starts on "wifi" to keep
        // hints() free of them.
        platform::UserDefaults::standardUserDefaults().setObject(QStringLiteral("wifi"),
                                                                 QStringLiteral("platform/networkStatus"));
        api = standin::StationApiStandIn::install(station.server, station.keys);
        standin::VideoApiStandIn::install(station.server, *api);
    }
    void TearDown() override
    {
        platform::UserDefaults::standardUserDefaults().removeObjectForKey(QStringLiteral("platform/networkStatus"));
        // An empty factory takes the scripted players away again, as the real stream test also
        // does within its body.
        platform::MoviePlayer::setDefaultBackendFactory({});
        stationtest::StationFixture::logOut();
    }

    // The channel id is set before the push and before view() is called, so it is in place when
    // the page loads. The caller does not own the page: popping it from the navigation leads to
    // its deletion, after which the returned pointer must not be used.
    QNVideoBroadDetail2Controller* openChannel(const QString& id = QStringLiteral("201"))
    {
        auto* page = new QNVideoBroadDetail2Controller;
        page->setChannel_id(id);
        navigation->pushViewController(page, false);
        page->view();
        return page;
    }
    // Gives false when the time runs out, which is also how a refused channel would end, since it
    // never gets a model. Callers wrap it in ASSERT_TRUE because the lines after it read what the
    // answer filled in.
    bool waitForModel(QNVideoBroadDetail2Controller* page)
    {
        return testsupport::waitUntil([page] { return page->model().has_value(); });
    }
    // Collects the text of the HUDs that are showing in text mode anywhere under the window;
    // hidden ones and those in other modes are passed over.
    QStringList hints() const
    {
        QStringList texts;
        for (auto* hud : window->findChildren<platform::ProgressHUD*>()) {
            if (hud->isShowing() && hud->mode() == platform::ProgressHUD::Mode::Text)
                texts << hud->labelText();
        }
        return texts;
    }
    // Answers "video/live_detail" with a channel whose programmes have these statuses.
    void programmeStatuses(const QStringList& statuses)
    {
        QJsonArray programmes;
        // Twenty programmes run from "4:00" (i = 0) to "23:00" (i = 19). Statuses beyond the end
        // of the list become "0", so {"1"} puts the first programme on air and an empty list puts
        // none.
        for (int i = 0; i < 20; ++i)
            programmes.append(QJsonObject{{"time", QStringLiteral("%1:00").arg(i + 4)},
                                          {"name", QStringLiteral("节目%1").arg(i)},
                                          {"status", statuses.value(i, QStringLiteral("0"))}});
        const QJsonObject answer{{"ret", 0},
                                 {"data",
                                  QJsonObject{{"channel_id", "201"},
                                              {"channel_name", "栖川新闻综合"},
                                              {"program_name", ""},
                                              {"live", "http://127.0.0.1:9/live/tv1/playlist.m3u8"},
                                              {"program_list", programmes}}}};
        // The handler runs long after this function has returned, so it holds its own copy of the
        // finished body.
        const QByteArray body = QJsonDocument(answer).toJson(QJsonDocument::Compact);
        station.server.route(QStringLiteral("/api/video/live_detail.json"),
                             [body](const HttpRequest&) { return HttpResponse::json(body); });
    }

    // Members are built in this order and destroyed in reverse: the width is set before the window
    // exists, and the window goes before the station that answers its pages.
    videotest::ScreenWidth screen;
    stationtest::StationFixture station;
    standin::StationApiStandIn* api = nullptr;
    featuretest::NavigationWindow shown;
    // This pointer and the next are borrowed from shown, which must therefore stay declared above
    // them.
    platform::Window* window = &shown.window;
    platform::NavigationController* navigation = shown.navigation;
};

} // namespace

TEST_F(LiveChannels, TheListPagesTenAtATimeInRowsOf126AndOpensTheChannel)
{
    auto* list = new QNVideoLiveListController;
    navigation->pushViewController(list, false);
    list->view();
    EXPECT_EQ(list->title(), "视频直播");
    platform::TableView* table = list->tableView();
    // Ten rows mean the first page of the list has arrived; before that there is no row 2 to
    // select.
    ASSERT_TRUE(testsupport::waitUntil([table] { return table->numberOfRowsInSection(0) == 10; }));
    EXPECT_EQ(table->rectForRowAtIndexPath({0, 3}).height(), 126);
    testsupport::processEvents();
    testsupport::saveWidgetPicture(window, QStringLiteral("video-live-list"));

    // Calls the table's handler directly instead of clicking. Rows count from 0, so row 2 is the
    // third channel, 203.
    list->didSelectRowAtIndexPath(table, {0, 2});
    auto* page = qobject_cast<QNVideoBroadDetail2Controller*>(navigation->topViewController());
    ASSERT_TRUE(page);
    EXPECT_EQ(page->channel_id(), "203");
    EXPECT_TRUE(platform::ClassRegistry::shared().contains(QStringLiteral("QNVideoLiveListController")));
}

TEST_F(LiveChannels, ThePageAsksForTheChannelCountsThePlayAndShowsIt)
{
    QNVideoBroadDetail2Controller* page = openChannel();
    ASSERT_TRUE(waitForModel(page));
    EXPECT_EQ(station.server.requestsTo("/api/video/live_detail.json").first().form().queryItemValue("channel_id"),
              "201");
    // The play count is a request of its own and may reach the station after the model is set, so
    // it gets its own wait.
    ASSERT_TRUE(
        testsupport::waitUntil([this] { return !station.server.requestsTo("/api/video/play.json").isEmpty(); }));
    const QUrlQuery play = station.server.requestsTo("/api/video/play.json").first().form();
    EXPECT_EQ(play.queryItemValue("id"), "201");
    EXPECT_EQ(play.queryItemValue("type"), "1");

    // Only the end of the address is compared, which leaves the station's host and port out of the
    // test.
    EXPECT_TRUE(page->headerView()->contentURL().toString().endsWith("/live/tv1/playlist.m3u8"));
    EXPECT_EQ(page->headerView()->scalingMode(), platform::MoviePlayer::ScalingMode::AspectFit);
    EXPECT_EQ(page->tableView()->numberOfRowsInSection(0), 10);
    EXPECT_TRUE(navigation->isNavigationBarHidden());
    // The picture's resting place: full width and 210 high, starting 20 below the top. Leaving
    // full screen has to bring it back to exactly this rectangle.
    EXPECT_EQ(page->oriRect(), QRect(0, 20, 375, 210));
    EXPECT_TRUE(page->couponButton()); // the channel carries a coupon
    testsupport::processEvents();
    testsupport::saveWidgetPicture(window, QStringLiteral("video-live-page"));
}

TEST_F(LiveChannels, TheProgrammeBeforeTheOneOnAirStandsAtTheTop)
{
    struct Case {
        QStringList statuses;
        int topRow; // -1: the table stays at its top
    };
    // The top row is the index of the first "1" less one. With {"0", "0", "1", "0", "0", "1"} the
    // first is at 2, so row 1 stands on top and the "1" at 5 is ignored. With {"1"} the index is 0
    // and no row comes before it, so the table does not scroll.
    const Case cases[] = {
        {{"1"}, -1},
        {{"0", "0", "0", "1"}, 2},
        {{}, -1},
        {{"0", "0", "1", "0", "0", "1"}, 1},
        {{"0", "2", "0", "0", "1"}, 3}, // "2" is no programme on air
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.statuses.join(',').toStdString());
        // The answer must be replaced before the page opens, since the page asks for it while
        // loading.
        programmeStatuses(c.statuses);
        QNVideoBroadDetail2Controller* page = openChannel();
        ASSERT_TRUE(waitForModel(page));
        platform::TableView* table = page->tableView();
        const double expected =
            c.topRow < 0 ? table->contentOffset().y() * 0 : table->rectForRowAtIndexPath({0, c.topRow}).y();
        // An unscrolled table may rest at 0 or slightly below. A scrolled one may stand up to 5
        // points away from the top of the expected row.
        if (c.topRow < 0)
            EXPECT_LE(table->contentOffset().y(), 0);
        else
            EXPECT_NEAR(table->contentOffset().y(), expected, 5.01);
        // Lets the old page go before the next case opens its own on the same navigation stack.
        navigation->popViewControllerAnimated(false);
        testsupport::processEvents();
    }
}

TEST_F(LiveChannels, SharingNeedsALogin)
{
    QNVideoBroadDetail2Controller* page = openChannel();
    ASSERT_TRUE(waitForModel(page));
    platform::ShareService& kit = platform::ShareService::shared();
    // The share service is shared by the whole process, so a marker title shows whether the
    // refused share touched it.
    kit.setTitle(QStringLiteral("untouched"));
    page->videoDetailPlayView(2);
    EXPECT_TRUE(navigation->topViewController()->inherits("ZRLoginViewController"));
    EXPECT_EQ(kit.title(), "untouched");
    // The channel page stayed on the stack beneath the login page, so its pointer is still good
    // for the second attempt.
    navigation->popViewControllerAnimated(false);

    stationtest::StationFixture::logIn(7, QStringLiteral("secret"));
    page->videoDetailPlayView(2);
    EXPECT_EQ(kit.title(), "栖川新闻联播");
    // Closes the share sheet, if one came up, so that it does not stay over the window.
    if (auto* sheet = window->findChild<platform::ShareSheet*>())
        sheet->cancelButton()->click();
}

TEST_F(LiveChannels, FullScreenTurnsThePictureOntoTheWindowAndBack)
{
    QNVideoBroadDetail2Controller* page = openChannel();
    ASSERT_TRUE(waitForModel(page));
    // The same picture widget is moved between parents, so this one pointer serves for both
    // directions.
    platform::MoviePlayerView* picture = page->headerView()->view();
    page->pagePlayer()->videoDetailPlayBarBottom(page->bottom()); // tag 0: pause
    EXPECT_FALSE(page->isPlay());

    page->pagePlayer()->enterFull();
    EXPECT_TRUE(page->isFul());
    EXPECT_TRUE(page->isPlay()); // full screen plays
    EXPECT_EQ(picture->parentWidget(), window);
    // The bars may appear only after the turn has finished, so the geometry is checked once both
    // are visible.
    ASSERT_TRUE(
        testsupport::waitUntil([&] { return page->topVBar()->isVisible() && page->bottomVBar()->isVisible(); }));
    EXPECT_DOUBLE_EQ(picture->rotation(), M_PI / 2);
    // The bounds are those before the turn, so width and height are swapped: as wide as the window
    // is high. Turned a quarter about the window's centre, they cover it exactly, which is what
    // the geometry check confirms.
    EXPECT_EQ(picture->boundsSize(), QSizeF(window->height(), window->width()));
    EXPECT_EQ(picture->turnedCentre(), QRectF(window->rect()).center());
    EXPECT_EQ(picture->geometry(), window->rect());
    EXPECT_EQ(page->headView()->geometry(), window->rect());

    page->pagePlayer()->videoTopVBar(page->topVBar());
    EXPECT_FALSE(page->isFul());
    EXPECT_FALSE(page->topVBar()->isVisible());
    EXPECT_EQ(picture->parentWidget(), page->view());
    // The flag, the top bar and the parent change at once, but the rotation and the rectangle may
    // take time to return, so these are waited for.
    ASSERT_TRUE(
        testsupport::waitUntil([&] { return picture->rotation() == 0 && picture->geometry() == page->oriRect(); }));
    EXPECT_EQ(page->headView()->geometry(), page->oriRect());
}

TEST_F(LiveChannels, BothPlayButtonsShowThePlayersStateAcrossFullScreen)
{
    QNVideoBroadDetail2Controller* page = openChannel();
    ASSERT_TRUE(waitForModel(page));
    platform::MoviePlayer* player = page->headerView();
    // Clicks go to the window at the button's centre, so Qt picks the widget that receives them
    // and a view lying over the button would make the test fail. The ASSERT inside leaves only
    // this lambda, not the test.
    const auto click = [this](QWidget* widget) {
        ASSERT_TRUE(widget->isVisible());
        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, widget->mapTo(window, widget->rect().center()));
    };
    const QImage play = QNImageExtension::imageWithName(QStringLiteral("icon_bofang"));
    const QImage pause = QNImageExtension::imageWithName(QStringLiteral("icon_zanting"));
    ASSERT_EQ(player->playbackState(), platform::MoviePlayer::PlaybackState::Playing);
    EXPECT_EQ(page->bottom()->button()->currentImage(), pause);

    click(page->bottom()->button1());
    ASSERT_TRUE(testsupport::waitUntil([&] { return page->bottomVBar()->isVisible(); }));
    // The full-screen bar draws its pictures turned by 90 degrees, so the expected picture is
    // turned as well before comparing.
    EXPECT_EQ(page->bottomVBar()->playBtn()->currentImage(), QNImageExtension::imageRotatedByDegrees(pause, 90));
    click(page->bottomVBar()->playBtn());
    EXPECT_EQ(player->playbackState(), platform::MoviePlayer::PlaybackState::Paused);
    EXPECT_EQ(page->bottomVBar()->playBtn()->currentImage(), QNImageExtension::imageRotatedByDegrees(play, 90));

    // Out of full screen while paused: the picture below says paused too, and its button plays.
    click(page->topVBar()->backControl());
    ASSERT_TRUE(testsupport::waitUntil([&] { return !page->isFul() && page->bottom()->isVisible(); }));
    EXPECT_EQ(page->bottom()->button()->currentImage(), play);
    click(page->bottom()->button());
    EXPECT_EQ(player->playbackState(), platform::MoviePlayer::PlaybackState::Playing);
    EXPECT_EQ(page->bottom()->button()->currentImage(), pause);
}

TEST_F(LiveChannels, TheCouponTipGrowsAtTheTouchAndOpensTheCoupon)
{
    QNVideoBroadDetail2Controller* page = openChannel();
    ASSERT_TRUE(waitForModel(page));
    page->clickedCoupon(QPointF(320, 300));
    QNVideoCouponView* tip = page->couponView();
    ASSERT_TRUE(tip);
    EXPECT_EQ(tip->parentWidget(), window);
    const QRectF frame = platform::ViewFrame::frame(tip);
    // The tip is 365 wide, leaving 5 on either side of the 375 screen, and 375 * 13 / 16 =
    // 304.6875 high.
    EXPECT_EQ(frame, QRectF(5, 274, 365, 375.0 * 13 / 16));
    EXPECT_EQ(tip->label()->text(), "栖川影城观影券");

    page->clickedCouponTip();
    testsupport::processEvents();
    // Passes whether the tip has been removed or merely hidden.
    EXPECT_FALSE(page->couponView() && page->couponView()->isVisible());
    platform::ViewController* coupon = navigation->topViewController();
    ASSERT_NE(coupon, page);
    // Read as a Qt property, so the test does not depend on the coupon page's class.
    EXPECT_EQ(coupon->property("coupon_id").toString(), "C107");
}

TEST_F(LiveChannels, HintsForCellularNoNetworkAndARefusedChannel)
{
    for (const auto& [kind, hint] : {std::pair{"cellular", "您现在使用的是3G网络"}, {"none", "没有网络"}}) {
        platform::UserDefaults::standardUserDefaults().setObject(QString::fromLatin1(kind),
                                                                 QStringLiteral("platform/networkStatus"));
        // The hint is checked with no wait, so it has to be up by the time openChannel returns.
        openChannel();
        EXPECT_TRUE(hints().contains(QString::fromUtf8(hint))) << kind;
        navigation->popViewControllerAnimated(false);
        testsupport::processEvents();
    }
    // Back to "wifi", so that the only hint expected from here on is the station's refusal.
    platform::UserDefaults::standardUserDefaults().setObject(QStringLiteral("wifi"),
                                                             QStringLiteral("platform/networkStatus"));
    QNVideoBroadDetail2Controller* page = openChannel(QStringLiteral("999"));
    EXPECT_TRUE(testsupport::waitUntil([this] { return hints().contains("频道不存在"); }));
    EXPECT_FALSE(page->model().has_value());
    EXPECT_FALSE(navigation->isNavigationBarHidden());
    // After a failed load the spinner turns until some player changes its load state.
    EXPECT_TRUE(page->loading()->isAnimating());
    EXPECT_FALSE(page->bottom()->button1()->isEnabled());
    // This player has nothing to do with the page. Its notification still stops the spinner and
    // enables the full-screen button, which shows that the page does not check the sender.
    platform::MoviePlayer other;
    platform::NotificationCenter::defaultCenter().post(platform::MoviePlayer::LoadStateDidChangeNotification, &other);
    EXPECT_FALSE(page->loading()->isAnimating());
    EXPECT_TRUE(page->bottom()->button1()->isEnabled());
}

TEST_F(LiveChannels, LeavingAPlayingPageNeverWaitsForItsPlayersStop)
{
    // Players on worker threads whose backends hold their stop until the test lets go.
    auto gate = std::make_shared<testsupport::ScriptedPlayerBackend::StopGate>();
    platform::MoviePlayer::setDefaultBackendFactory([gate] {
        return std::make_unique<platform::MoviePlayerWorkerBackend>([gate] {
            auto backend = std::make_unique<testsupport::ScriptedPlayerBackend>();
            backend->stopGate = gate;
            return backend;
        });
    });
    // The count covers the whole process, so the end of the test compares against this starting
    // value and not against zero.
    const int threadsBefore = platform::MoviePlayerWorker::runningThreads();
    // The timer can fire only from the event loop, so a true result shows that the application
    // thread is running while a stop is still held.
    const auto loopTurns = [] {
        bool fired = false;
        QTimer::singleShot(0, [&fired] { fired = true; });
        return testsupport::waitUntil([&fired] { return fired; });
    };

    // Popped to the root as a tab's reselection does: the page goes, the loop goes on.
    QPointer<QNVideoBroadDetail2Controller> page = openChannel();
    ASSERT_TRUE(waitForModel(page));
    ASSERT_EQ(page->headerView()->playbackState(), platform::MoviePlayer::PlaybackState::Playing);
    navigation->popToRootViewControllerAnimated(false);
    ASSERT_TRUE(testsupport::waitUntil([&] { return page.isNull(); }));
    // The page is already deleted while its player's stop still waits at the gate, so the one did
    // not wait for the other.
    ASSERT_TRUE(testsupport::waitUntil([&] { return gate->waiting() == 1; }));
    EXPECT_TRUE(loopTurns());

    // Its own back button: stop, release and pop, also at once.
    page = openChannel(QStringLiteral("202"));
    ASSERT_TRUE(waitForModel(page));
    page->videoDetailPlayView(0);
    ASSERT_TRUE(testsupport::waitUntil([&] { return page.isNull(); }));
    // Two waiting means the first stop is still held as well; the gate has let neither through.
    ASSERT_TRUE(testsupport::waitUntil([&] { return gate->waiting() == 2; }));
    EXPECT_TRUE(loopTurns());

    // Both stops can finish only now, so the wait for the worker threads to end has to come after
    // this.
    gate->open();
    EXPECT_TRUE(
        testsupport::waitUntil([&] { return platform::MoviePlayerWorker::runningThreads() == threadsBefore; }));
    EXPECT_EQ(gate->stopsOnApplicationThread(), 0);
}

TEST_F(LiveChannels, ThePagePlaysTheStandInsLiveStreamWithMovingPictures)
{
    // Must come before the page is opened, or its player would get a scripted backend and never
    // fetch the stream.
    platform::MoviePlayer::setDefaultBackendFactory({});
    standin::MediaStandIn::install(station.server);
    QPointer<QNVideoBroadDetail2Controller> page = openChannel(QStringLiteral("202")); // a moving ball
    ASSERT_TRUE(waitForModel(page));
    platform::MoviePlayer* player = page->headerView();
    ASSERT_TRUE(player);
    videotest::ShownFrames pictures(player);
    ASSERT_TRUE(testsupport::waitUntil([&] { return player->currentPlaybackTime() > 0; }, 30000));
    const double first = player->currentPlaybackTime();
    // Half a second of progress past the first reading shows that the clock keeps running and did
    // not just jump once.
    EXPECT_TRUE(testsupport::waitUntil([&] { return player->currentPlaybackTime() > first + 0.5; }, 30000));
    EXPECT_TRUE(testsupport::waitUntil([&] { return pictures.frames.size() >= 2; }, 30000));
    EXPECT_TRUE(page->loading()->isHidden() || !page->loading()->isAnimating());

    // The page and its player are gone before the fixture takes down the station that serves the
    // stream.
    navigation->popToRootViewControllerAnimated(false);
    EXPECT_TRUE(testsupport::waitUntil([&] { return page.isNull(); }));
}
