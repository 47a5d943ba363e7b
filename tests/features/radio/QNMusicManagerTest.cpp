#include "app/AppDelegate.h"
#include "features/radio/QNMusicManager.h"
#include "platform/Application.h"
#include "platform/NotificationCenter.h"
#include "platform/RemoteCommandCenter.h"

#include <gtest/gtest.h>

using platform::RemoteControlEvent;

namespace {

QNMusicModel item(const QString& name, const QString& live)
{
    QNMusicModel m;
    m.setChannel_name(name);
    m.live = live;
    return m;
}

struct Notes {
    Notes()
    {
        auto& c = platform::NotificationCenter::defaultCenter();
        c.addObserver(QNMusicManager::ChangeNotification, &ctx, [this](const platform::Notification&) { names << "change"; });
        c.addObserver(QNMusicManager::ChangeDataNotification, &ctx, [this](const platform::Notification&) { names << "data"; });
    }
    QObject ctx;
    QStringList names;
};

} // namespace

TEST(QNMusicManager, SteppingWrapsAndSelectingOutOfRangeDoesNothing)
{
    QNMusicManager& m = QNMusicManager::sharedManager();
    m.reset();
    m.musicArray = {item("a", "http://127.0.0.1:9/a.m3u8"), item("b", "http://127.0.0.1:9/b.m3u8")};
    m.currentMusic = m.musicArray.first();
    Notes notes;

    m.next();
    EXPECT_EQ(m.currentPage, 1);
    EXPECT_EQ(m.contentURL(), QUrl("http://127.0.0.1:9/b.m3u8")); // paused: address set, not played
    EXPECT_EQ(notes.names, (QStringList{"change", "data", "change"}));
    m.next();
    EXPECT_EQ(m.currentPage, 0);
    m.previous();
    EXPECT_EQ(m.currentPage, 1);

    notes.names.clear();
    m.one(2);
    m.one(-1);
    EXPECT_TRUE(notes.names.isEmpty());
    EXPECT_EQ(m.currentPage, 1);

    // On-demand mode steps its own list and posts no data notification while paused.
    m.flag = 1;
    m.musicArrayTemp = {item("x", "http://127.0.0.1:9/x.mp3")};
    m.currentPageTemp = 0;
    m.next();
    EXPECT_EQ(m.currentPageTemp, 0);
    EXPECT_FALSE(notes.names.contains("data"));
    m.reset();
    EXPECT_EQ(m.flag, 0);
    EXPECT_TRUE(m.musicArray.isEmpty());
}

TEST(QNMusicManager, OnlyNetworkStreamsReachThePlayer)
{
    const std::pair<const char*, bool> cases[] = {
        {"http://h/live.m3u8", true}, {"https://h/a.mp3", true}, {"rtsp://h/s", true}, {"rtmp://h/s", true},
        {"file:///etc/passwd", false}, {"ftp://h/a", false}, {"", false}, {"/local/path", false},
    };
    for (const auto& [address, ok] : cases)
        EXPECT_EQ(QNMusicManager::isPlayableStreamURL(QUrl(QLatin1String(address))), ok) << address;

    QNMusicManager& m = QNMusicManager::sharedManager();
    m.reset();
    m.currentMusic = item("f", "file:///etc/passwd");
    m.playUrl();
    EXPECT_TRUE(m.contentURL().isEmpty());
    m.reset();
}

TEST(QNMusicManager, RemoteControlThroughTheApplicationDelegateActsOnPlayPauseNextAndPreviousOnly)
{
    QNMusicManager& player = QNMusicManager::sharedManager();
    player.reset();
    QNMusicModel a;
    a.setChannel_name(QStringLiteral("a"));
    QNMusicModel b;
    b.setChannel_name(QStringLiteral("b"));
    QNMusicModel c;
    c.setChannel_name(QStringLiteral("c"));
    player.musicArray = {a, b, c};
    player.currentMusic = a;

    AppDelegate delegate;
    platform::Application& app = platform::Application::shared();
    app.setDelegate(&delegate);
    int changes = 0;
    QObject ctx;
    platform::NotificationCenter::defaultCenter().addObserver(QNMusicManager::ChangeNotification, &ctx,
                                                              [&](const platform::Notification&) { ++changes; });

    struct Case {
        int type;
        int subtype;
        bool acts;
    };
    const Case cases[] = {
        {RemoteControlEvent::RemoteControl, RemoteControlEvent::NextTrack, true},
        {RemoteControlEvent::RemoteControl, RemoteControlEvent::PreviousTrack, true},
        {RemoteControlEvent::RemoteControl, RemoteControlEvent::Play, true},
        {RemoteControlEvent::RemoteControl, RemoteControlEvent::Pause, true},
        {RemoteControlEvent::RemoteControl, RemoteControlEvent::Stop, false},
        {RemoteControlEvent::RemoteControl, RemoteControlEvent::TogglePlayPause, false},
        {RemoteControlEvent::RemoteControl, RemoteControlEvent::BeginSeekingForward, false},
        {RemoteControlEvent::Touches, RemoteControlEvent::Play, false},
    };
    for (const Case& c : cases) {
        changes = 0;
        app.sendRemoteControlEvent({c.type, c.subtype});
        EXPECT_EQ(changes > 0, c.acts) << c.type << "/" << c.subtype;
    }

    // next moves on and wraps; previous wraps back; play and pause set the state.
    player.currentPage = 2;
    app.sendRemoteControlEvent({RemoteControlEvent::RemoteControl, RemoteControlEvent::NextTrack});
    EXPECT_EQ(player.currentPage, 0);
    app.sendRemoteControlEvent({RemoteControlEvent::RemoteControl, RemoteControlEvent::PreviousTrack});
    EXPECT_EQ(player.currentPage, 2);
    EXPECT_EQ(player.currentMusic->channel_name(), QStringLiteral("c"));
    app.sendRemoteControlEvent({RemoteControlEvent::RemoteControl, RemoteControlEvent::Play});
    EXPECT_TRUE(player.isPlay);
    app.sendRemoteControlEvent({RemoteControlEvent::RemoteControl, RemoteControlEvent::Stop});
    EXPECT_TRUE(player.isPlay);
    app.sendRemoteControlEvent({RemoteControlEvent::RemoteControl, RemoteControlEvent::Pause});
    EXPECT_FALSE(player.isPlay);
    player.reset();
    app.setDelegate(nullptr);
}

TEST(QNMusicManager, TheMediaPlayerEntryFollowsThePlayersStatus)
{
    using Status = platform::RemoteCommandCenter::PlaybackStatus;
    QNMusicManager& m = QNMusicManager::sharedManager();
    platform::RemoteCommandCenter& center = platform::RemoteCommandCenter::shared();
    m.reset();
    m.musicArray = {item("a", "http://127.0.0.1:9/a.m3u8"), item("b", "http://127.0.0.1:9/b.m3u8")};
    m.currentMusic = m.musicArray.first();
    EXPECT_EQ(center.playbackStatus(), Status::Stopped);

    struct Step {
        const char* name;
        std::function<void()> act;
        Status status;
    };
    const Step steps[] = {
        {"play", [&] { m.playUrl(); }, Status::Playing},
        {"next while playing", [&] { m.next(); }, Status::Playing},
        {"pause", [&] { m.pause(); }, Status::Paused},
        {"next while paused", [&] { m.next(); }, Status::Paused},
        {"play again", [&] { m.play(); }, Status::Playing},
        {"stop", [&] { m.stop(); }, Status::Stopped},
        {"play", [&] { m.play(); }, Status::Playing},
        {"reset", [&] { m.reset(); }, Status::Stopped},
    };
    for (const Step& step : steps) {
        step.act();
        EXPECT_EQ(m.playbackStatus(), step.status) << step.name;
        EXPECT_EQ(center.playbackStatus(), step.status) << step.name;
        EXPECT_EQ(m.isPlay, step.status == Status::Playing) << step.name;
    }
}
