// The shared audio player: stepping, selecting and the tick over a scripted movie player with
// the notifications each operation posts, then real streams of the stand-in.
#include "features/radio/QNMusicManager.h"
#include "platform/MoviePlayer.h"
#include "platform/NotificationCenter.h"
#include "platform/NowPlayingInfoCenter.h"
#include "platform/RemoteCommandCenter.h"
#include "platform/UserDefaults.h"
#include "services/station/QNHttpTool.h"
#include "tests/support/ScriptedPlayerBackend.h"
#include "tests/support/TestHelpers.h"
#include "tools/standin/HttpServer.h"
#include "tools/standin/MediaStandIn.h"

#include <gtest/gtest.h>

using Status = platform::MoviePlayerBackend::MediaStatus;

namespace {

QNMusicModel musicItem(const QString& name, const QString& live)
{
    QNMusicModel m;
    m.channel_name = name;
    m.live = live;
    return m;
}

// The manager's notifications in order, as "change" and "data".
struct ManagerNotes {
    ManagerNotes()
    {
        auto& c = platform::NotificationCenter::defaultCenter();
        c.addObserver(QNMusicManager::ChangeNotification, &ctx,
                      [this](const platform::Notification&) { names << "change"; });
        c.addObserver(QNMusicManager::ChangeDataNotification, &ctx,
                      [this](const platform::Notification&) { names << "data"; });
    }
    QString take()
    {
        const QString out = names.join(QLatin1Char(' '));
        names.clear();
        return out;
    }
    QObject ctx;
    QStringList names;
};

// The manager over a scripted movie player, with three live items and two on-demand items.
class ScriptedManager : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto made = std::make_unique<testsupport::ScriptedPlayerBackend>();
        backend = made.get();
        m.moviePlayer().setBackend(std::move(made));
        m.reset();
        m.musicArray = {musicItem("a", "http://127.0.0.1:9/a.m3u8"), musicItem("b", "http://127.0.0.1:9/b.m3u8"),
                        musicItem("c", "http://127.0.0.1:9/c.m3u8")};
        m.musicArrayTemp = {musicItem("x", "http://127.0.0.1:9/x.mp3"), musicItem("y", "http://127.0.0.1:9/y.mp3")};
        m.currentMusic = m.musicArray.first();
        notes.take();
    }
    void TearDown() override
    {
        m.reset();
        m.moviePlayer().setBackend(platform::MoviePlayer::makeMediaBackend());
    }
    // The current item plays at position of duration (seconds).
    void playingAt(double position, double duration)
    {
        backend->reportStatus(Status::Buffered);
        backend->reportDuration(qint64(duration * 1000));
        backend->reportPosition(qint64(position * 1000));
    }

    QNMusicManager& m = QNMusicManager::sharedManager();
    testsupport::ScriptedPlayerBackend* backend = nullptr;
    ManagerNotes notes;
};

} // namespace

TEST_F(ScriptedManager, OperationsPostTheirNotificationsInOrder)
{
    struct Step {
        const char* name;
        std::function<void()> act;
        const char* posted;
    };
    const Step steps[] = {
        {"next while paused", [&] { m.next(); }, "change data change"},
        {"one while paused", [&] { m.one(2); }, "change data change"},
        {"one out of range", [&] { m.one(3); }, ""},
        {"one negative", [&] { m.one(-1); }, ""},
        {"play", [&] { m.play(); }, "change data"},
        {"next while playing", [&] { m.next(); }, "change data change"},
        {"previous while playing", [&] { m.previous(); }, "change data change"},
        {"pause", [&] { m.pause(); }, "change"},
        {"stop", [&] { m.stop(); }, "change"},
        {"postNotification", [&] { m.postNotification(); }, "change"},
        {"tick", [&] { m.changeProgress(); }, "change"},
        {"on-demand next while paused",
         [&] {
             m.flag = 1;
             m.next();
         },
         "change change"},
        {"on-demand one while paused", [&] { m.one(0); }, "change change"},
        {"on-demand play", [&] { m.playUrl(); }, "change data"},
        {"on-demand next while playing", [&] { m.next(); }, "change data change"},
        {"reset", [&] { m.reset(); }, "change"},
        {"play after reset", [&] { m.play(); }, "change data"},
        {"tick without an item", [&] { m.changeProgress(); }, ""},
        {"next on an empty list", [&] { m.next(); }, ""},
    };
    for (const Step& step : steps) {
        step.act();
        EXPECT_EQ(notes.take(), QLatin1String(step.posted)) << step.name;
    }
    EXPECT_TRUE(m.isPlay); // play after reset wants playback though nothing is current
}

TEST_F(ScriptedManager, SteppingWrapsAndSetsTheAddressWithoutPlayingWhilePaused)
{
    m.next();
    EXPECT_EQ(m.currentPage, 1);
    EXPECT_EQ(m.contentURL(), QUrl("http://127.0.0.1:9/b.m3u8"));
    EXPECT_FALSE(backend->calls.contains(QStringLiteral("play")));
    m.next();
    m.next();
    EXPECT_EQ(m.currentPage, 0); // after the last, the first
    m.previous();
    EXPECT_EQ(m.currentPage, 2); // before the first, the last
    EXPECT_EQ(m.currentMusic->channel_name.text(), QStringLiteral("c"));

    // Selecting while paused leaves the address as it was.
    m.one(1);
    EXPECT_EQ(m.currentPage, 1);
    EXPECT_EQ(m.contentURL(), QUrl("http://127.0.0.1:9/c.m3u8"));

    // A one-item list reselects its item.
    m.flag = 1;
    m.musicArrayTemp = {musicItem("x", "http://127.0.0.1:9/x.mp3")};
    m.next();
    m.previous();
    EXPECT_EQ(m.currentPageTemp, 0);
    EXPECT_EQ(m.currentPage, 1); // the live index stays
}

TEST_F(ScriptedManager, TheTickAdvancesOnlyAPlayingStreamWithLessThanTwoSecondsLeft)
{
    struct Case {
        const char* name;
        bool playing;
        double position;
        double duration;
        bool advances;
    };
    const Case cases[] = {
        {"1.5 s left", true, 598.5, 600, true}, {"exactly 2 s left", true, 598.0, 600, false},
        {"paused", false, 598.5, 600, false},   {"duration unknown or live", true, 598.5, 0, false},
        {"at the start", true, 0, 1.5, false},  {"past the end", true, 601, 600, true},
    };
    for (const Case& c : cases) {
        m.currentPage = 0;
        m.currentMusic = m.musicArray.first();
        m.playUrl();
        if (!c.playing)
            m.pause();
        playingAt(c.position, c.duration);
        backend->calls.clear();
        notes.take();
        m.changeProgress();
        EXPECT_EQ(m.currentPage, c.advances ? 1 : 0) << c.name;
        EXPECT_EQ(notes.take(), QLatin1String(c.advances ? "data change" : "change")) << c.name;
        if (c.advances) {
            EXPECT_EQ(backend->calls, (QStringList{"source http://127.0.0.1:9/b.m3u8", "play"})) << c.name;
            EXPECT_EQ(m.isPlay, c.playing);
        }
    }

    // The last item of the on-demand list goes on with the first, without a data notice.
    m.flag = 1;
    m.currentPageTemp = 1;
    m.currentMusic = m.musicArrayTemp.at(1);
    m.playUrl();
    playingAt(59.5, 60);
    notes.take();
    m.changeProgress();
    EXPECT_EQ(m.currentPageTemp, 0);
    EXPECT_EQ(m.currentMusic->channel_name.text(), QStringLiteral("x"));
    EXPECT_EQ(notes.take(), QStringLiteral("change"));
}

TEST_F(ScriptedManager, TheTickWritesTheNowPlayingInformationKeepingOtherKeys)
{
    platform::NowPlayingInfoCenter& center = platform::NowPlayingInfoCenter::defaultCenter();
    center.setNowPlayingInfo({{QStringLiteral("artwork"), QStringLiteral("kept")}});
    m.playUrl();
    playingAt(12.5, 600);
    m.changeProgress();
    const QVariantMap info = center.nowPlayingInfo();
    EXPECT_EQ(info.value(platform::NowPlayingInfoCenter::TitleKey).toString(), QStringLiteral("a"));
    EXPECT_EQ(info.value(platform::NowPlayingInfoCenter::PlaybackDurationKey).toDouble(), 600.0);
    EXPECT_EQ(info.value(platform::NowPlayingInfoCenter::ElapsedPlaybackTimeKey).toDouble(), 12.5);
    EXPECT_EQ(info.value(QStringLiteral("artwork")).toString(), QStringLiteral("kept"));
    center.setNowPlayingInfo({});
}

TEST_F(ScriptedManager, PlayStartsTheTickPauseAndStopParkItResetLeavesIt)
{
    m.stop();
    EXPECT_FALSE(m.isTimerRunning());
    m.playUrl();
    EXPECT_TRUE(m.isTimerRunning());
    m.pause();
    EXPECT_FALSE(m.isTimerRunning());
    m.play();
    m.reset();
    EXPECT_TRUE(m.isTimerRunning());
    m.stop();
    EXPECT_FALSE(m.isTimerRunning());
}

TEST_F(ScriptedManager, SeekingTakesAFractionOfTheDuration)
{
    m.playUrl();
    playingAt(10, 600);
    m.changeCurrentPlaybackTime(0.5f);
    EXPECT_TRUE(backend->calls.contains(QStringLiteral("seek 300000")));
    playingAt(10, 0);
    backend->calls.clear();
    m.changeCurrentPlaybackTime(0.5f);
    EXPECT_EQ(backend->calls, QStringList{QStringLiteral("seek 0")});
}

TEST_F(ScriptedManager, AFailingStreamEndsAsAPauseDoes)
{
    using PlaybackStatus = platform::RemoteCommandCenter::PlaybackStatus;
    m.playUrl();
    EXPECT_TRUE(m.isPlay);
    notes.take();
    backend->reportError(QStringLiteral("Not Found"));
    EXPECT_FALSE(m.isPlay);
    EXPECT_FALSE(m.isTimerRunning());
    EXPECT_EQ(m.playbackStatus(), PlaybackStatus::Stopped);
    EXPECT_EQ(notes.take(), QStringLiteral("change"));

    // An address that is no network stream never reaches the player and fails the same way.
    m.currentMusic = musicItem("f", "file:///etc/passwd");
    m.playUrl();
    EXPECT_TRUE(m.contentURL().isEmpty());
    testsupport::processEvents();
    EXPECT_FALSE(m.isPlay);
}

TEST_F(ScriptedManager, TheMediaPlayerEntryFollowsThePlayersStatus)
{
    using PlaybackStatus = platform::RemoteCommandCenter::PlaybackStatus;
    platform::RemoteCommandCenter& center = platform::RemoteCommandCenter::shared();
    struct Step {
        const char* name;
        std::function<void()> act;
        PlaybackStatus status;
    };
    const Step steps[] = {
        {"play", [&] { m.playUrl(); }, PlaybackStatus::Playing},
        {"next while playing", [&] { m.next(); }, PlaybackStatus::Playing},
        {"pause", [&] { m.pause(); }, PlaybackStatus::Paused},
        {"next while paused", [&] { m.next(); }, PlaybackStatus::Paused},
        {"play again", [&] { m.play(); }, PlaybackStatus::Playing},
        {"stop", [&] { m.stop(); }, PlaybackStatus::Stopped},
        {"play", [&] { m.play(); }, PlaybackStatus::Playing},
        {"reset", [&] { m.reset(); }, PlaybackStatus::Stopped},
    };
    for (const Step& step : steps) {
        step.act();
        EXPECT_EQ(m.playbackStatus(), step.status) << step.name;
        EXPECT_EQ(center.playbackStatus(), step.status) << step.name;
        EXPECT_EQ(m.isPlay, step.status == PlaybackStatus::Playing) << step.name;
    }
}

TEST_F(ScriptedManager, MediaKeysAtTheRemoteCommandCentreActOnPlayPauseNextAndPreviousOnly)
{
    using platform::RemoteControlEvent;
    platform::RemoteCommandCenter& center = platform::RemoteCommandCenter::shared();
    const std::pair<RemoteControlEvent::Subtype, const char*> steps[] = {
        {RemoteControlEvent::Stop, ""},
        {RemoteControlEvent::TogglePlayPause, ""},
        {RemoteControlEvent::BeginSeekingForward, ""},
        {RemoteControlEvent::PreviousTrack, "change data change"},
        {RemoteControlEvent::NextTrack, "change data change"},
        {RemoteControlEvent::Play, "change data"},
        {RemoteControlEvent::Pause, "change"},
    };
    for (const auto& [subtype, posted] : steps) {
        center.forward({RemoteControlEvent::RemoteControl, subtype});
        EXPECT_EQ(notes.take(), QLatin1String(posted)) << subtype;
    }
    EXPECT_EQ(m.currentPage, 0); // back from the last to the first
    EXPECT_FALSE(m.isPlay);
}

TEST_F(ScriptedManager, TheBuiltInChannelsStreamFromTheConfiguredHost)
{
    platform::UserDefaults& defaults = platform::UserDefaults::standardUserDefaults();
    defaults.removeObjectForKey(QNMusicManager::LiveStreamHostSetting);
    QNHttpTool::setStationPort(30999);
    EXPECT_EQ(QNMusicManager::liveStreamHost(), QStringLiteral("http://127.0.0.1:30999"));
    QNHttpTool::setStationPort(0);

    defaults.setObject(QStringLiteral("http://radio.example"), QNMusicManager::LiveStreamHostSetting);
    m.reloadDataSource();
    defaults.removeObjectForKey(QNMusicManager::LiveStreamHostSetting);
    ASSERT_EQ(m.musicArray.size(), 6);
    const int order[] = {6, 1, 4, 5, 3, 2};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(m.musicArray.at(i).live.text(),
                  QStringLiteral("http://radio.example/live/live%1/playlist.m3u8").arg(order[i]));
        EXPECT_EQ(m.musicArray.at(i).channel_name.text(), QStringLiteral("name-%1").arg(i));
        EXPECT_TRUE(m.musicArray.at(i).channel_id.isAbsent());
    }
    EXPECT_TRUE(m.isPlay);
    EXPECT_EQ(m.contentURL(), QUrl("http://radio.example/live/live6/playlist.m3u8"));
}

// --- Real streams --------------------------------------------------------------------------

namespace {

class RealStreams : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.listen());
        standin::MediaStandIn::install(server);
        m.reset();
    }
    void TearDown() override { m.reset(); }
    QString url(const QString& path) const { return server.baseUrl().toString() + path; }

    standin::HttpServer server;
    QNMusicManager& m = QNMusicManager::sharedManager();
};

} // namespace

TEST_F(RealStreams, TwoShortRecordingsAdvanceAndWrap)
{
    m.flag = 1;
    m.musicArrayTemp = {musicItem("one", url("/media/short-1.mp3")), musicItem("two", url("/media/short-2.mp3"))};
    m.currentPageTemp = 0;
    m.currentMusic = m.musicArrayTemp.first();
    m.playUrl();
    ASSERT_TRUE(testsupport::waitUntil([&] { return m.currentPageTemp == 1; }, 20000));
    EXPECT_EQ(m.contentURL(), QUrl(url("/media/short-2.mp3")));
    ASSERT_TRUE(testsupport::waitUntil([&] { return m.currentPageTemp == 0; }, 20000));
    EXPECT_EQ(m.contentURL(), QUrl(url("/media/short-1.mp3")));
    EXPECT_TRUE(m.isPlay);
    EXPECT_TRUE(m.isTimerRunning());
}

TEST_F(RealStreams, AMissingStreamEndsPlaying)
{
    m.musicArray = {musicItem("gone", url("/live/live99/playlist.m3u8"))};
    m.currentMusic = m.musicArray.first();
    m.playUrl();
    EXPECT_TRUE(m.isPlay);
    ASSERT_TRUE(testsupport::waitUntil([&] { return !m.isPlay; }, 20000));
    EXPECT_FALSE(m.isTimerRunning());
    EXPECT_FALSE(m.isPreparedToPlay());
    EXPECT_EQ(m.playbackStatus(), platform::RemoteCommandCenter::Stopped);
}

TEST_F(RealStreams, ALiveHlsChannelPlaysWithItsClockRunningAndStopsAtOnce)
{
    m.musicArray = {musicItem("live", url("/live/live1/playlist.m3u8"))};
    m.currentMusic = m.musicArray.first();
    m.playUrl();
    ASSERT_TRUE(testsupport::waitUntil([&] { return m.isPreparedToPlay() && m.currentPlaybackTime() > 0; }, 30000));
    const float first = m.currentPlaybackTime();
    EXPECT_TRUE(testsupport::waitUntil([&] { return m.currentPlaybackTime() > first + 1.0f; }, 30000));
    EXPECT_TRUE(m.isPlay);
    EXPECT_EQ(m.duration(), 0.0f); // live: the tick never moves on
    EXPECT_EQ(m.playbackStatus(), platform::RemoteCommandCenter::Playing);

    m.stop();
    EXPECT_FALSE(m.isPreparedToPlay());
    EXPECT_EQ(m.currentPlaybackTime(), 0.0f);
    m.play(); // the same channel again, from a new pipeline
    EXPECT_TRUE(testsupport::waitUntil([&] { return m.isPreparedToPlay() && m.currentPlaybackTime() > 0; }, 30000));
}
