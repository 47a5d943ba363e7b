// Several real players at once on the stand-in's streams, the way users mix them: live radio,
// then a recorded programme left playing in the background, then a live channel and an
// on-demand video opened over it and closed; pages deleted while their station answers and
// their players' reports are on the way; and the end of the application with players playing
// and with a player whose stop outlasts the end's wait.
#include "features/audio/QNAudioPageView2Controller.h"
#include "features/audio/QNMusicDetailController.h"
#include "features/video/QNVideoBroadDetail2Controller.h"
#include "features/video/QNVideoDetailController.h"
#include "features/video/QNVideoPagePlayer.h"
#include "features/video/QNVideoPageViewController.h"
#include "features/video/QNVideoPlayTool.h"
#include "platform/MoviePlayer.h"
#include "platform/MoviePlayerWorker.h"
#include "platform/MoviePlayerWorkerBackend.h"
#include "platform/NavigationController.h"
#include "platform/UserDefaults.h"
#include "tests/features/audio/AudioTestSupport.h"
#include "tests/support/RefusingPort.h"
#include "tests/support/ScriptedPlayerBackend.h"
#include "tests/support/TestHelpers.h"
#include "tools/standin/MediaStandIn.h"
#include "tools/standin/VideoApiStandIn.h"

#include <gtest/gtest.h>

#include <QPointer>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <cstdio>

using audiotest::AudioStation;

namespace {

constexpr int MediaWaitMs = 30000;

// The stand-in's television and on-demand video beside its radio and programmes, the radio's
// live list on the stand-in's streams, and no cellular hint.
class PlayersTogether : public AudioStation {
protected:
    void SetUp() override
    {
        AudioStation::SetUp();
        standin::VideoApiStandIn::install(station.server, *api);
        platform::UserDefaults& defaults = platform::UserDefaults::standardUserDefaults();
        defaults.setObject(station.server.baseUrl().toString(), QNMusicManager::LiveStreamHostSetting);
        defaults.setObject(QStringLiteral("wifi"), QStringLiteral("platform/networkStatus"));
        realPlayer();
        threadsBefore = platform::MoviePlayerWorker::runningThreads();
    }
    void TearDown() override
    {
        navigation->popToRootViewControllerAnimated(false);
        if (QNVideoPlayTool::hasPlayer())
            delete QNVideoPlayTool::sharedInstance(); // the slot is empty again
        platform::UserDefaults& defaults = platform::UserDefaults::standardUserDefaults();
        defaults.removeObjectForKey(QNMusicManager::LiveStreamHostSetting);
        defaults.removeObjectForKey(QStringLiteral("platform/networkStatus"));
        AudioStation::TearDown();
    }

    // A player that plays: its position has moved past from.
    static bool movesOn(const platform::MoviePlayer* player, double from = 0)
    {
        return testsupport::waitUntil([&] { return player->currentPlaybackTime() > from; }, MediaWaitMs);
    }
    // The shared player plays: its position moves (on to the next recording, too).
    bool radioMovesOn()
    {
        const float from = manager.currentPlaybackTime();
        return testsupport::waitUntil(
            [&] {
                const float now = manager.currentPlaybackTime();
                return now > 0 && now != from;
            },
            MediaWaitMs);
    }

    QNAudioPageView2Controller* openProgramme()
    {
        auto* pager = new QNAudioPageView2Controller;
        pager->setAudio_id(QStringLiteral("301"));
        pager->setGroup_desp(QStringLiteral("栖川夜话"));
        shown.push(pager);
        return pager;
    }
    QNVideoBroadDetail2Controller* openChannel()
    {
        auto* page = new QNVideoBroadDetail2Controller;
        page->setChannel_id(QStringLiteral("201"));
        shown.push(page);
        return page;
    }
    QNVideoPageViewController* openVideo()
    {
        auto* pager = new QNVideoPageViewController;
        pager->setVideo_id(QStringLiteral("5001"));
        shown.push(pager);
        return pager;
    }
    // Pops to the root and waits until the pages are gone.
    bool leaveAll(const QList<QPointer<platform::ViewController>>& pages)
    {
        navigation->popToRootViewControllerAnimated(false);
        return testsupport::waitUntil([&] {
            return std::all_of(pages.begin(), pages.end(), [](const auto& page) { return page.isNull(); });
        });
    }
    // Every player thread that this test started, but the radio's and the spare, has ended.
    bool onlyTheRadiosThreadLeft()
    {
        return testsupport::waitUntil(
            // The radio's thread, and the one player made ahead for the next play.
            [&] { return platform::MoviePlayerWorker::runningThreads() <= threadsBefore + 2; }, MediaWaitMs);
    }

    int threadsBefore = 0;
};

} // namespace

TEST_F(PlayersTogether, AProgrammeLeftPlayingThenTelevisionAndAVideoOverItComeAndGo)
{
    // Live radio, then the recorded programme, which plays on after its page has gone.
    manager.reloadDataSource();
    ASSERT_TRUE(radioMovesOn()) << "live radio";
    QPointer<QNAudioPageView2Controller> programme = openProgramme();
    ASSERT_TRUE(testsupport::waitUntil([&] { return manager.flag == 1 && manager.isPlay; }));
    ASSERT_TRUE(radioMovesOn()) << "the programme";
    ASSERT_TRUE(leaveAll({programme.data()}));
    ASSERT_TRUE(radioMovesOn()) << "the programme in the background";

    // The live channel stops it and plays its own stream.
    QPointer<QNVideoBroadDetail2Controller> channel = openChannel();
    EXPECT_FALSE(manager.isPlay);
    ASSERT_TRUE(testsupport::waitUntil([&] { return channel->model().has_value(); }));
    QPointer<platform::MoviePlayer> television = channel->headerView();
    ASSERT_TRUE(television);
    ASSERT_TRUE(movesOn(television)) << "the channel";

    // The players' shared slot on an address that refuses: it fails while the others play.
    const testsupport::RefusingPort refusing;
    platform::MoviePlayer* refused = QNVideoPlayTool::sharedInstance();
    bool failed = false;
    QObject::connect(refused, &platform::MoviePlayer::playbackDidFinish, channel.data(),
                     [&](platform::MoviePlayer::FinishReason reason) {
                         failed = failed || reason == platform::MoviePlayer::FinishReason::PlaybackError;
                     });
    refused->setContentURL(QUrl(QStringLiteral("http://127.0.0.1:%1/live/tv1/playlist.m3u8").arg(refusing.port())));
    refused->play();
    ASSERT_TRUE(testsupport::waitUntil([&] { return failed; }, MediaWaitMs));
    ASSERT_TRUE(movesOn(television, television->currentPlaybackTime())) << "the channel beside the failure";
    refused->stop();

    // The programme again beside it, then an on-demand video over both: three players at once
    // until the video's page stops the programme.
    manager.play();
    ASSERT_TRUE(radioMovesOn()) << "the programme beside the channel";
    QPointer<QNVideoPageViewController> video = openVideo();
    QPointer<QNVideoDetailController> detail = video->detailPage();
    ASSERT_TRUE(testsupport::waitUntil([&] { return detail->model() != nullptr; }));
    QPointer<platform::MoviePlayer> onDemand = detail->pagePlayer()->player();
    ASSERT_TRUE(onDemand);
    EXPECT_FALSE(manager.isPlay);
    ASSERT_TRUE(movesOn(onDemand)) << "the video";
    ASSERT_TRUE(movesOn(television, television->currentPlaybackTime())) << "the channel under the video";

    // The programme again, and both pages go while their players play.
    manager.play();
    ASSERT_TRUE(leaveAll({channel.data(), video.data()}));
    EXPECT_TRUE(television.isNull());
    EXPECT_TRUE(onDemand.isNull());
    EXPECT_TRUE(radioMovesOn()) << "the programme after the pages";
    EXPECT_TRUE(onlyTheRadiosThreadLeft());
}

TEST_F(PlayersTogether, PagesGoneBeforeTheirAnswersOrTheirPlayersReportsLeaveTheRadioPlaying)
{
    manager.reloadDataSource();
    ASSERT_TRUE(radioMovesOn());
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        // Gone with the station's answers on the way.
        QPointer<platform::ViewController> channel = openChannel();
        QPointer<platform::ViewController> video = openVideo();
        manager.playUrl();
        ASSERT_TRUE(leaveAll({channel, video}));

        // Gone while their players load and report.
        manager.playUrl();
        auto* live = openChannel();
        channel = live;
        ASSERT_TRUE(testsupport::waitUntil([&] { return live->model().has_value(); }));
        auto* pager = openVideo();
        video = pager;
        ASSERT_TRUE(testsupport::waitUntil([&] { return pager->detailPage()->model() != nullptr; }));
        manager.playUrl();
        ASSERT_TRUE(leaveAll({channel, video}));
        EXPECT_TRUE(radioMovesOn());
    }
    EXPECT_TRUE(onlyTheRadiosThreadLeft());
}

// What the child processes run, skipped unless asked for: the station stays up until the end.
bool inChild()
{
    return !qEnvironmentVariableIsEmpty("CITYMEDIA_PLAYERS_AT_THE_END");
}

// Runs this executable's test of that name in a process of its own.
std::pair<int, QString> runChild(const QString& test)
{
    return testsupport::runInChildProcess(QStringLiteral("PlayersAtTheEnd.") + test,
                                          {{QStringLiteral("CITYMEDIA_PLAYERS_AT_THE_END"), QStringLiteral("1")}});
}

TEST(PlayersAtTheEnd, ChildPlaysAndEndsTheApplication)
{
    if (!inChild())
        GTEST_SKIP() << "run by ApplicationEndsCleanlyWithPlayersPlaying";
    static auto* station = new stationtest::StationFixture;
    standin::StationApiStandIn* api = standin::StationApiStandIn::install(station->server, station->keys);
    standin::AudioVodApiStandIn::install(station->server, *api);
    standin::VideoApiStandIn::install(station->server, *api);
    standin::MediaStandIn::install(station->server);
    platform::UserDefaults::standardUserDefaults().setObject(station->server.baseUrl().toString(),
                                                             QNMusicManager::LiveStreamHostSetting);
    static auto* shown = new featuretest::NavigationWindow;
    QNMusicManager& manager = QNMusicManager::sharedManager();
    manager.moviePlayer().setBackend(platform::MoviePlayer::makeMediaBackend());

    auto* channel = new QNVideoBroadDetail2Controller;
    channel->setChannel_id(QStringLiteral("201"));
    shown->push(channel);
    ASSERT_TRUE(testsupport::waitUntil([&] { return channel->model().has_value(); }));
    manager.reloadDataSource();
    platform::MoviePlayer* tool = QNVideoPlayTool::sharedInstance();
    tool->setContentURL(QUrl(station->server.baseUrl().toString() + QStringLiteral("/media/clip.mp4")));
    tool->play();
    for (const platform::MoviePlayer* player : {&manager.moviePlayer(), channel->headerView(), tool})
        ASSERT_TRUE(testsupport::waitUntil([&] { return player->currentPlaybackTime() > 0; }, MediaWaitMs));
    std::printf("players playing at the end\n");
    std::fflush(stdout);
}

// A player whose stop holds past the end's wait for the players: it is let go while the
// process's globals are destroyed, and its thread still ends its worker.
struct HeldPastTheEnd {
    ~HeldPastTheEnd()
    {
        gate->open();
        if (QThread* ended = thread.load())
            ended->wait();
        std::printf("the held player's thread has ended\n");
        std::fflush(stdout);
    }
    std::shared_ptr<testsupport::ScriptedPlayerBackend::StopGate> gate =
        std::make_shared<testsupport::ScriptedPlayerBackend::StopGate>();
    std::atomic<QThread*> thread{nullptr};
    platform::MoviePlayer* player = nullptr;
};

TEST(PlayersAtTheEnd, ChildHoldsAPlayerPastTheEndsWait)
{
    if (!inChild())
        GTEST_SKIP() << "run by APlayerHeldPastTheEndsWaitEndsAfterTheGlobals";
    // Made before the first player, so destroyed after what the players share.
    static HeldPastTheEnd held;
    held.player = new platform::MoviePlayer(std::make_unique<platform::MoviePlayerWorkerBackend>([] {
        held.thread = QThread::currentThread();
        auto backend = std::make_unique<testsupport::ScriptedPlayerBackend>();
        backend->stopGate = held.gate;
        return backend;
    }));
    held.player->setContentURL(QUrl(QStringLiteral("http://127.0.0.1:9/held.mp4")));
    held.player->play();
    ASSERT_TRUE(testsupport::waitUntil([] { return held.thread.load() != nullptr; }));
}

TEST(PlayersAtTheEnd, ApplicationEndsCleanlyWithPlayersPlaying)
{
    if (inChild())
        GTEST_SKIP();
    const auto [code, output] = runChild(QStringLiteral("ChildPlaysAndEndsTheApplication"));
    EXPECT_EQ(code, 0) << qPrintable(output);
    EXPECT_TRUE(output.contains(QStringLiteral("players playing at the end"))) << qPrintable(output);
}

TEST(PlayersAtTheEnd, APlayerHeldPastTheEndsWaitEndsAfterTheGlobals)
{
    if (inChild())
        GTEST_SKIP();
    const auto [code, output] = runChild(QStringLiteral("ChildHoldsAPlayerPastTheEndsWait"));
    EXPECT_EQ(code, 0) << qPrintable(output);
    EXPECT_TRUE(output.contains(QStringLiteral("the held player's thread has ended"))) << qPrintable(output);
}
