// The live radio channel page of the sound tool over the loopback station: how its four flags
// run (the automatic start, previous and next keeping the play display, a dial swipe resetting
// it, the play counter), the programme on air, refusals, and the coupon tip.
#include "base/QNImageExtension.h"
#include "features/audio/QNAudioBroadDetailController.h"
#include "features/radio/QNAudioWidget.h"
#include "features/radio/QNBasePlayButton.h"
#include "features/radio/QNVideoCouponView.h"
#include "platform/Button.h"
#include "platform/ClassRegistry.h"
#include "platform/Clock.h"
#include "platform/ManualClock.h"
#include "platform/NavigationController.h"
#include "platform/NotificationCenter.h"
#include "platform/ProgressHUD.h"
#include "platform/ScrollView.h"
#include "platform/TableView.h"
#include "platform/UserDefaults.h"
#include "platform/Window.h"
#include "tests/features/FeatureStandIn.h"
#include "tests/features/radio/SoundToolBackend.h"
#include "tests/services/station/support/StationTestSupport.h"
#include "tests/support/ManualAnimationDriver.h"
#include "tests/support/TestHelpers.h"
#include "tools/standin/AudioApiStandIn.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <gtest/gtest.h>

namespace {

// Runs the live channel page inside a navigation window against a loopback station, with a
// scripted player that records its calls and a clock that moves when a test advances it. Network
// answers are awaited with waitUntil, while animations finish through animations->advance. The
// tests therefore need both: the wait for an answer, then the advance for the movement it started.
class LiveAudioPage : public ::testing::Test {
protected:
    LiveAudioPage()
        : screen(375)
    {
    }
    void SetUp() override
    {
        // The network status is written before a page exists and removed again in TearDown,
        // because the standard defaults outlive a single test.
        platform::UserDefaults::standardUserDefaults().setObject(QStringLiteral("wifi"),
                                                                 QStringLiteral("platform/networkStatus"));
        api = standin::StationApiStandIn::install(station.server, station.keys);
        standin::AudioApiStandIn::install(station.server, *api);
        soundTool = std::make_unique<radiotest::ScriptedSoundTool>();
        tool = soundTool->backend;
        platform::NotificationCenter& center = platform::NotificationCenter::defaultCenter();
        // Both notifications land in one list in order of arrival, as name and object. A start
        // thus reads "QNBasePlayButton 1", then "QNAudioPlayerSmallWidget2 1".
        for (const QString& name : {QNBasePlayButton::Notification, QStringLiteral("QNAudioPlayerSmallWidget2")})
            center.addObserver(name, &observer, [this, name](const platform::Notification& n) {
                posted << name + " " + n.object.toString();
            });
        platform::Clock::setCurrent(&clock);
        animations = std::make_unique<testsupport::ManualAnimationDriver>(clock);
    }
    void TearDown() override
    {
        // The driver refers to the clock, so it goes first. The global clock pointer is then
        // cleared before the clock, a member of this fixture, is destroyed.
        animations.reset();
        platform::Clock::setCurrent(nullptr);
        platform::UserDefaults::standardUserDefaults().removeObjectForKey(QStringLiteral("platform/networkStatus"));
        stationtest::StationFixture::logOut();
    }

    // An empty id leaves the choice of channel to the page, which then reports 10002. view() is
    // asked for at once, so that the page's parts exist when the caller gets the pointer.
    QNAudioBroadDetailController* open(const QString& channelId = {})
    {
        auto* page = new QNAudioBroadDetailController;
        page->setChannel_id(channelId);
        navigation->pushViewController(page, false);
        page->view();
        return page;
    }
    int detailRequests() const { return int(station.server.requestsTo("/api/audio/live_detail.json").size()); }
    QString lastDetailChannel() const
    {
        return station.server.requestsTo("/api/audio/live_detail.json").last().form().queryItemValue("channel_id");
    }
    int playCounts() const { return int(station.server.requestsTo("/api/audio/play.json").size()); }
    // The nth detail request has been answered with its channel.
    bool shownChannel(QNAudioBroadDetailController* page, int n)
    {
        // The count is tested first because lastDetailChannel() takes last() of the request list,
        // which must not be empty. While request n is unanswered the model still holds the
        // previous channel and the ids differ. This cannot tell a reload of the same channel from
        // its earlier answer.
        return detailRequests() >= n && page->model().channel_id.text() == lastDetailChannel();
    }
    bool showsPause(QNAudioBroadDetailController* page) const
    {
        // The play display is judged by the picture the centre button carries, independently of
        // the isPlay flag.
        return page->centerBtn()->image() == QNImageExtension::imageWithName(QStringLiteral("button_pause_normal"));
    }
    QStringList hints() const
    {
        QStringList texts;
        for (auto* hud : window->findChildren<platform::ProgressHUD*>()) {
            // A hidden hud may still be a child of the window, and one in another mode carries no
            // message, so both are passed over.
            if (hud->isShowing() && hud->mode() == platform::ProgressHUD::Mode::Text)
                texts << hud->labelText();
        }
        return texts;
    }

    // Members are built in the order of their declaration: the width of 375 is in force before the
    // window below is made.
    testsupport::ScreenWidth screen;
    stationtest::StationFixture station;
    standin::StationApiStandIn* api = nullptr;
    featuretest::NavigationWindow shown;
    // Borrowed from shown, which is why shown is declared above these two pointers.
    platform::Window* window = &shown.window;
    platform::NavigationController* navigation = shown.navigation;
    std::unique_ptr<radiotest::ScriptedSoundTool> soundTool;
    testsupport::ScriptedPlayerBackend* tool = nullptr;
    QObject observer;
    QStringList posted;
    platform::ManualClock clock{0};
    std::unique_ptr<testsupport::ManualAnimationDriver> animations;
};

} // namespace

// The number given to shownChannel counts detail requests from the start of the test: 1 for the
// opening, 2 for next, 3 for the swipe. A late answer to an earlier step therefore cannot satisfy
// a later wait.
TEST_F(LiveAudioPage, TheFlagsRunAsThePageDefinesThem)
{
    QNAudioBroadDetailController* page = open();
    EXPECT_EQ(page->title(), QStringLiteral("音频播放"));
    EXPECT_EQ(page->channel_id(), QStringLiteral("10002"));
    ASSERT_TRUE(testsupport::waitUntil([&] { return shownChannel(page, 1); }));
    EXPECT_EQ(lastDetailChannel(), QStringLiteral("10002"));

    // The first successful load starts the channel and tells the buttons and bars.
    const QString live10002 = station.server.baseUrl().toString() + QStringLiteral("/live/live4/playlist.m3u8");
    // The whole call list is compared, so a second source or a second play would fail here too.
    EXPECT_EQ(tool->calls, QStringList({"source " + live10002, "play"}));
    EXPECT_EQ(posted, QStringList({"QNBasePlayButton 1", "QNAudioPlayerSmallWidget2 1"}));
    EXPECT_TRUE(page->isPlay());
    EXPECT_TRUE(page->isFir());
    EXPECT_TRUE(showsPause(page));
    EXPECT_EQ(playCounts(), 0) << "the automatic start is not counted";

    // The dial stands on the page's channel once its list has come.
    ASSERT_TRUE(testsupport::waitUntil([&] { return page->widget()->scrollView() != nullptr; }));
    // Index 3 is the place of 10002. Next then leads to 105, and the swipe to index 5 gives 106.
    EXPECT_EQ(page->widget()->currentPage(), 3);

    // Next keeps the play display through the coming detail.
    page->clicked(2);
    // isSL holds from the press until the detail is answered. The answer clears it and leaves
    // isPlay as it was, where a detail loaded without it resets the display, as the swipe shows
    // below.
    EXPECT_TRUE(page->isSL());
    ASSERT_TRUE(testsupport::waitUntil([&] { return shownChannel(page, 2); }));
    EXPECT_EQ(lastDetailChannel(), QStringLiteral("105"));
    EXPECT_FALSE(page->isSL());
    EXPECT_TRUE(page->isPlay());
    EXPECT_TRUE(showsPause(page));
    EXPECT_EQ(posted.size(), 2) << "no second automatic start";

    // A swipe on the dial resets it, although the dial goes on playing.
    animations->advance(600);
    platform::ScrollView* strip = page->widget()->scrollView();
    // An offset of five strip widths is page 5. Moving the strip by code does not stand for a
    // finished swipe, so the end of the deceleration is reported by hand on the next line.
    strip->setContentOffset(QPointF(5 * strip->width(), 0));
    page->widget()->scrollViewDidEndDecelerating(strip);
    ASSERT_TRUE(testsupport::waitUntil([&] { return shownChannel(page, 3); }));
    EXPECT_EQ(lastDetailChannel(), QStringLiteral("106"));
    EXPECT_FALSE(page->isPlay());
    EXPECT_FALSE(showsPause(page));

    // One play count for the first centre-button play after each detail request.
    tool->calls.clear();
    page->clicked(1);
    EXPECT_EQ(posted.mid(posted.size() - 2), QStringList({"QNBasePlayButton 1", "QNAudioPlayerSmallWidget2 1"}));
    EXPECT_EQ(tool->calls.last(), QStringLiteral("play"));
    // The three presses are play, stop and play. Two of them start the channel, yet the counter is
    // awaited at 1, since no detail request lies between them.
    page->clicked(1);
    EXPECT_EQ(tool->calls.last(), QStringLiteral("stop"));
    page->clicked(1);
    ASSERT_TRUE(testsupport::waitUntil([&] { return playCounts() == 1; }));
    const QUrlQuery counted = station.server.requestsTo("/api/audio/play.json").first().form();
    // The count goes to the swiped channel 106, not to 10002 with which the page was opened.
    EXPECT_EQ(counted.queryItemValue("id"), QStringLiteral("106"));
    EXPECT_EQ(counted.queryItemValue("type"), QStringLiteral("1"));
    page->reloadDataSource();
    // The reload asks for 106 again, so shownChannel would compare equal ids before the answer
    // came. The cleared play display is the sign that the new detail has arrived.
    ASSERT_TRUE(testsupport::waitUntil([&] { return !page->isPlay(); })) << "the new detail resets the display";
    page->clicked(1); // the first play after this request
    ASSERT_TRUE(testsupport::waitUntil([&] { return playCounts() == 2; }));
    EXPECT_FALSE(page->isFirst());
}

TEST_F(LiveAudioPage, TheProgrammeOnAirAndARefusedLaterAnswer)
{
    // The sixth entry, index 5, is the programme on air. The list ends there, and the lookup below
    // gives "0" for indexes 6 to 19.
    QStringList statuses{"0", "0", "0", "0", "0", "1"};
    bool refuse = false;
    // The answer captures refuse by reference, so setting it later turns the next request into a
    // refusal without installing the action again.
    api->action(QStringLiteral("audio/live_detail"), [&](const standin::StationApiStandIn::Call& call) {
        if (refuse)
            return standin::StationApiStandIn::refused(QStringLiteral("频道维护中"));
        QJsonArray programmes;
        // Twenty programmes run from 4:00 to 23:00; the one on air, index 5, is at 9:00.
        for (int i = 0; i < 20; ++i)
            programmes.append(QJsonObject{{"time", QStringLiteral("%1:00").arg(i + 4)},
                                          {"name", QStringLiteral("节目%1").arg(i)},
                                          {"status", statuses.value(i, QStringLiteral("0"))}});
        // The answer carries neither a listener count nor a coupon. The page shows these as 0
        // listeners and a hidden coupon button below.
        const QJsonObject data{{"channel_id", call.field(QStringLiteral("channel_id"))},
                               {"live", "http://127.0.0.1:9/live/a.m3u8"},
                               {"program_list", programmes}};
        return standin::HttpResponse::json(QJsonDocument(QJsonObject{{"ret", 0}, {"data", data}}).toJson());
    });
    QNAudioBroadDetailController* page = open(QStringLiteral("101"));
    ASSERT_TRUE(testsupport::waitUntil([&] { return page->model().program_list.size() == 20; }));
    animations->advance(1000);
    platform::TableView* table = page->tableView();
    // The offset stops 10 points above row 4, so the programme before the one on air stays visible
    // at the top.
    EXPECT_DOUBLE_EQ(table->contentOffset().y(), table->rectForRowAtIndexPath({0, 4}).top() - 10)
        << "the programme at index 5 on air: row 4 on top";
    EXPECT_EQ(page->playsBtn()->title(), QStringLiteral("共有0人收听"));
    EXPECT_TRUE(page->couponBtn()->isHidden());

    refuse = true;
    page->reloadDataSource();
    // A refusal leaves the model unchanged, so the wait has to look for the server's message on
    // the screen.
    ASSERT_TRUE(testsupport::waitUntil([&] { return hints().contains(QStringLiteral("频道维护中")); }));
    EXPECT_EQ(table->numberOfRowsInSection(0), 20) << "the previous channel's programmes stay";
    EXPECT_TRUE(platform::ClassRegistry::shared().contains(QStringLiteral("QNAudioBroadDetailController")));
    testsupport::saveWidgetPicture(window, QStringLiteral("radio-live-audio-page"));
}

TEST_F(LiveAudioPage, TheCouponTipOpensTheCoupon)
{
    QNAudioBroadDetailController* page = open(QStringLiteral("101"));
    ASSERT_TRUE(testsupport::waitUntil([&] { return shownChannel(page, 1); }));
    ASSERT_FALSE(page->couponBtn()->isHidden()) << "channel 101 has a coupon";
    page->clickedCoupon(QPointF(100, 200));
    ASSERT_TRUE(page->couponView());
    EXPECT_EQ(page->couponView()->label()->text(), page->model().coupon_name.text());
    // The coupon view's top lies 26 above the given point: 200 - 26 = 174.
    EXPECT_EQ(page->couponView()->geometry().y(), 174);
    page->clickedCouponTip();
    // The coupon page is read through its Qt property, so the test need not know its class.
    EXPECT_EQ(navigation->topViewController()->property("coupon_id").toString(), page->model().coupon_id.text());
}
