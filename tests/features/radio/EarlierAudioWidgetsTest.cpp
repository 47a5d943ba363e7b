// The second audio player on the stand-in's media, the play button that follows the earlier
// pages' notices, and the earlier now-playing bar.
#include "base/QNImageExtension.h"
#include "features/radio/QNAudioPlaySmallWidget.h"
#include "features/radio/QNAudioTools.h"
#include "features/radio/QNBasePlayButton.h"
#include "platform/MoviePlayer.h"
#include "platform/NotificationCenter.h"
#include "platform/ObjectRegistry.h"
#include "tests/support/TestHelpers.h"
#include "tools/standin/HttpServer.h"
#include "tools/standin/MediaStandIn.h"

#include <gtest/gtest.h>

namespace {

using State = platform::MoviePlayer::PlaybackState;

// Loads the expected picture by name, so that the tests compare image contents and not names.
QImage image(const char* name)
{
    return QNImageExtension::imageWithName(QString::fromLatin1(name));
}

// Gives each test its own media server but the same process-wide audio tools. Player state
// therefore carries over from one test to the next unless it is stopped.
class AudioToolsOnStandInMedia : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure here keeps the test body from running, and the addresses built by url()
        // need a listening server.
        ASSERT_TRUE(server.listen());
        standin::MediaStandIn::install(server);
    }
    void TearDown() override
    {
        // Two separate players are stopped here, one per call. This runs before the server member
        // is destroyed, so neither is still playing from it when it goes.
        tools.stop();
        tools.stopAudio();
    }
    QString url(const char* path) const { return server.baseUrl().toString() + QLatin1String(path); }
    // Waits with a limit of 20000 instead of the helper's default, because real media has to be
    // loaded first.
    bool waitPrepared(platform::MoviePlayer* player)
    {
        return testsupport::waitUntil([player] { return player->isPreparedToPlay(); }, 20000);
    }

    standin::HttpServer server;
    QNAudioTools& tools = QNAudioTools::sharedAudioTools();
};

} // namespace

// Contrasts the two ways to play: the first form acts as a toggle once the player is prepared,
// while the second loads anew each time. The same player object is followed through all the steps.
TEST_F(AudioToolsOnStandInMedia, PlayWithUrlAlternatesOncePreparedAndTheSecondFormRestarts)
{
    EXPECT_EQ(&tools, &QNAudioTools::sharedAudioTools());
    const QString recording = url("/media/long.mp3");
    tools.playWithUrl(recording);
    platform::MoviePlayer* player = tools.player();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->contentURL(), QUrl(recording));
    ASSERT_TRUE(waitPrepared(player));
    EXPECT_EQ(player->playbackState(), State::Playing);

    // Prepared: the same address again stops; once more plays.
    tools.playWithUrl(recording);
    EXPECT_EQ(player->playbackState(), State::Stopped);
    // Stopping also drops the prepared state, which is why the next call with the same address
    // loads and plays again instead of stopping.
    EXPECT_FALSE(player->isPreparedToPlay());
    tools.playWithUrl(recording);
    ASSERT_TRUE(waitPrepared(player));
    EXPECT_EQ(player->playbackState(), State::Playing);

    // The second form loads and plays whatever plays, twice over; the player stays the one.
    const QString live = url("/live/live1/playlist.m3u8");
    // The first pass changes from the recording to the live list. The second repeats the same
    // address, which under playWithUrl would have stopped a prepared player.
    for (int i = 0; i < 2; ++i) {
        tools.playWithUrl2(live);
        EXPECT_EQ(tools.player(), player);
        EXPECT_EQ(player->contentURL(), QUrl(live));
        // Checked before events are processed again, so it sees the new load and not its result.
        EXPECT_FALSE(player->isPreparedToPlay()) << "loading again, pass " << i;
        ASSERT_TRUE(waitPrepared(player)) << i;
        EXPECT_EQ(player->playbackState(), State::Playing) << i;
    }

    // Empty addresses change nothing in either form.
    tools.playWithUrl({});
    tools.playWithUrl2(QString());
    EXPECT_EQ(player->contentURL(), QUrl(live));
    EXPECT_EQ(player->playbackState(), State::Playing);

    tools.stop();
    EXPECT_EQ(player->playbackState(), State::Stopped);
}

// Addresses that are not network streams must leave the player without a content address and
// report a playback error, in place of being opened.
TEST_F(AudioToolsOnStandInMedia, OnlyNetworkStreamsReachThePlayer)
{
    // Starts from a valid address, so an empty one in the loop proves it was cleared and not
    // merely never set. The call also makes sure there is a player to connect to.
    tools.playWithUrl2(url("/media/short-1.mp3"));
    int failures = 0;
    // Ends the connection with this test. The player outlives it, and the lambda refers to the
    // local counter.
    QObject ctx;
    QObject::connect(tools.player(), &platform::MoviePlayer::playbackDidFinish, &ctx,
                     [&](platform::MoviePlayer::FinishReason reason) {
                         // Adds 1 for an error and 0 for any other reason to finish.
                         failures += reason == platform::MoviePlayer::FinishReason::PlaybackError;
                     });
    // A local file, a bare path without a scheme, and a scheme that is not HTTP.
    for (const char* address : {"file:///etc/passwd", "/media/long.mp3", "ftp://127.0.0.1/a.mp3"}) {
        // Taken before the call, so an error counts whether it is reported during the call or
        // later.
        const int before = failures;
        tools.playWithUrl2(QString::fromLatin1(address));
        EXPECT_TRUE(tools.player()->contentURL().isEmpty()) << address;
        ASSERT_TRUE(testsupport::waitUntil([&] { return failures > before; })) << address;
        EXPECT_FALSE(tools.player()->isPreparedToPlay()) << address;
        // The file player has to apply the same rule to its own address.
        tools.playAudioWithUrl(QString::fromLatin1(address));
        EXPECT_TRUE(tools.filePlayer()->contentURL().isEmpty()) << address;
    }
}

TEST_F(AudioToolsOnStandInMedia, TheFilePlayerKeepsPlayingAndPauseAndStopReachIt)
{
    tools.musicDict.insert(QStringLiteral("long"), QUrl(url("/media/long.mp3")));
    tools.playMusicWithName(QStringLiteral("unknown"));
    // The file player may not exist yet, or may be left from an earlier test; both count as
    // stopped. An unknown name must not start it.
    EXPECT_EQ(tools.filePlayer() ? tools.filePlayer()->playbackState() : State::Stopped, State::Stopped);

    tools.playMusicWithName(QStringLiteral("long"));
    platform::MoviePlayer* player = tools.filePlayer();
    ASSERT_NE(player, nullptr);
    ASSERT_TRUE(waitPrepared(player));
    EXPECT_EQ(player->playbackState(), State::Playing);
    tools.pauseAudio();
    // Pausing keeps the player object, so the pointer taken above stays valid for the checks that
    // follow.
    EXPECT_EQ(tools.filePlayer(), player);
    EXPECT_EQ(player->playbackState(), State::Paused);
    tools.stopAudio();
    EXPECT_EQ(player->playbackState(), State::Stopped);
    // The dictionary belongs to the shared tools, so the entry would otherwise remain for later
    // tests.
    tools.musicDict.clear();
}

namespace {

// Records each delegate call in order, so that a missing or doubled call shows as well as a wrong
// value.
struct PlayStates : QNBasePlayButtonDelegate {
    void basePlayButton(bool playing) override { heard << playing; }
    QList<bool> heard;
};

} // namespace

// The flag chooses the picture family and the notice text the state. With flag 1, "1" gives the
// pause pair and "0" the play pair; flags 0 and 2 use the yinping pictures.
TEST(QNBasePlayButton, DrawsTheImagePairOfItsFlagOnEachNoticeThenTellsTheDelegate)
{
    struct Case {
        int flag;
        const char* notice;
        const char* normal;
        const char* pressed;
    };
    const Case cases[] = {
        {1, "1", "button_pause_normal", "button_pause_pressed"},
        {1, "0", "button_play_normal", "button_play_pressed"},
        {0, "1", "yinpingzhanting_normal", "yinpingzhanting_pressed"},
        {2, "0", "yinpingbofang_normal", "yinpingbofang_pressed"},
    };
    for (const Case& c : cases) {
        // Declared before the button and so destroyed after it, which keeps the delegate pointer
        // valid for the button's whole life.
        PlayStates states;
        QNBasePlayButton button;
        button.setFlag(c.flag);
        button.setDelegate(&states);
        // The starting picture does not depend on the flag: even flag 1 shows this one until a
        // notice arrives.
        EXPECT_EQ(button.image(), image("yinpingbofang_normal")) << "until the first notice";
        // Delivered during the call: the checks below run without processing events.
        platform::NotificationCenter::defaultCenter().post(QNBasePlayButton::Notification,
                                                           QString::fromLatin1(c.notice));
        EXPECT_EQ(button.image(), image(c.normal)) << c.flag << c.notice;
        EXPECT_EQ(button.image(platform::ControlState::Highlighted), image(c.pressed)) << c.flag << c.notice;
        // Exactly one entry is expected, so one notice must lead to one delegate call.
        EXPECT_EQ(states.heard, QList<bool>{QLatin1String(c.notice) == QLatin1String("1")});
    }
    // Released buttons stop observing.
    EXPECT_EQ(platform::NotificationCenter::defaultCenter().observerCount(QNBasePlayButton::Notification), 0);
}

// Notices set the bar's title and state, and taps send the new state back out. The screen size
// comes from an environment variable, which is set before each bar is made and restored at the
// end.
TEST(QNAudioPlaySmallWidget, FollowsTheDialsNoticesAndPostsItsTapsState)
{
    // A null array means the variable was unset, which is different from empty and decides how it
    // is restored.
    const QByteArray screen = qgetenv("CITYMEDIA_SCREEN_SIZE");
    qputenv("CITYMEDIA_SCREEN_SIZE", "320x568");
    QStringList posted;
    QObject ctx;
    auto& center = platform::NotificationCenter::defaultCenter();
    center.addObserver(QNAudioPlaySmallWidget::PlayWidgetNotification, &ctx,
                       [&](const platform::Notification& n) { posted << n.object.toString(); });
    {
        // Lives in an inner block, so that its observers can be counted after it is gone.
        QNAudioPlaySmallWidget bar;
        bar.layoutIfNeeded();
        EXPECT_EQ(bar.geometry(), QRect(0, 0, 320, 44));
        const double w = bar.playAndPauseBtn()->currentImage().deviceIndependentSize().width();
        // The button ends 7 short of the right edge. A picture 30 wide would start at 320 - 30 - 7
        // = 283.
        EXPECT_EQ(bar.playAndPauseBtn()->geometry(), QRectF(320 - w - 7, 0, w, 44).toRect());
        EXPECT_EQ(bar.audioNameBtn()->geometry().left(), 10);

        center.post(QNAudioPlaySmallWidget::TitleNotification, QStringLiteral("栖川音乐广播"));
        EXPECT_EQ(bar.audioNameBtn()->title(), QStringLiteral("栖川音乐广播"));
        center.post(QNAudioPlaySmallWidget::TitlePlayNotification, QStringLiteral("1"));
        EXPECT_EQ(bar.playAndPauseBtn()->image(), image("yinpingzhanting_normal"));

        // A tap flips the state the dial gave and posts it.
        bar.play();
        EXPECT_EQ(bar.playAndPauseBtn()->image(), image("yinpingbofang_normal"));
        EXPECT_EQ(bar.playAndPauseBtn()->image(platform::ControlState::Highlighted), image("yinpingbofang_pressed"));
        bar.play();
        EXPECT_EQ(bar.playAndPauseBtn()->image(), image("yinpingzhanting_normal"));
        // The "1" sent to the bar above is not echoed; only the two taps post, first "0" and then
        // "1".
        EXPECT_EQ(posted, (QStringList{"0", "1"}));
    }
    // Destroying the bar must remove its observers, or the center would go on calling into a dead
    // widget.
    EXPECT_EQ(center.observerCount(QNAudioPlaySmallWidget::TitleNotification), 0);
    EXPECT_EQ(center.observerCount(QNAudioPlaySmallWidget::TitlePlayNotification), 0);

    // On other screens only the background is laid out.
    qputenv("CITYMEDIA_SCREEN_SIZE", "600x800");
    QNAudioPlaySmallWidget wide;
    wide.layoutIfNeeded();
    EXPECT_EQ(wide.imageView()->geometry(), wide.rect());
    EXPECT_TRUE(wide.playAndPauseBtn()->geometry().isEmpty());
    if (screen.isNull())
        qunsetenv("CITYMEDIA_SCREEN_SIZE");
    else
        qputenv("CITYMEDIA_SCREEN_SIZE", screen);
}

TEST(EarlierAudioWidgets, AreRegisteredByName)
{
    for (const char* name : {"QNBasePlayButton", "QNAudioPlaySmallWidget"}) {
        // The caller owns the created object. Comparing the class name exactly also catches a name
        // registered for a different class.
        std::unique_ptr<QObject> made(platform::ObjectRegistry::shared().create(QString::fromLatin1(name)));
        ASSERT_NE(made, nullptr) << name;
        EXPECT_EQ(QLatin1String(made->metaObject()->className()), QLatin1String(name));
    }
}
