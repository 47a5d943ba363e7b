// The small audio player bar over the scripted sound tool: its frames by screen width, its name,
// its taps and the play state it follows.
#include "features/radio/QNAudioPlayerSmallWidget.h"

#include "base/QNImageExtension.h"
#include "features/radio/QNAudioPlaySmallWidget.h"
#include "features/radio/QNBasePlayButton.h"
#include "features/radio/QNMusicSmallWidget.h"
#include "platform/Button.h"
#include "platform/NotificationCenter.h"
#include "platform/ObjectRegistry.h"
#include "tests/features/radio/RadioTestSupport.h"
#include "tests/features/radio/SoundToolBackend.h"
#include "tests/support/TestHelpers.h"

namespace {

// Fills both names, either of which may be empty, so a test can choose which one the bar has to
// fall back on. The address is fixed, as the tap test looks for it in the tool's calls.
QNAudioLive_recomModel barChannel(const QString& name, const QString& programme)
{
    QNAudioLive_recomModel channel;
    channel.channel_name = name;
    channel.program_name = programme;
    channel.live = QStringLiteral("http://127.0.0.1:9/live/bar.m3u8");
    return channel;
}

} // namespace

// Records two sides of the bar at once: what it makes the sound tool do, in tool->calls, and which
// play states it posts, in `posted`.
class SmallPlayerBar : public radiotest::ScriptedRadio {
protected:
    void SetUp() override
    {
        ScriptedRadio::SetUp();
        // The scripted tool goes in before a test builds its bar. `tool` is borrowed from it and
        // stays valid as long as `soundTool` lives.
        soundTool = std::make_unique<radiotest::ScriptedSoundTool>();
        tool = soundTool->backend;
        platform::NotificationCenter::defaultCenter().addObserver(
            QNBasePlayButton::Notification, &observer,
            [this](const platform::Notification& n) { posted << n.object.toString(); });
    }

    std::unique_ptr<radiotest::ScriptedSoundTool> soundTool;
    testsupport::ScriptedPlayerBackend* tool = nullptr;
    QObject observer;
    QStringList posted;
};

// Two different bar classes take their name colour from a third, so a change of the home bar's
// colour shows up here for both.
TEST_F(SmallPlayerBar, EveryNowPlayingBarWritesItsChannelDarkOnItsLightBackground)
{
    QNAudioPlaySmallWidget dialBar;
    QNAudioPlayerSmallWidget playerBar;
    const QList<platform::Button*> names = {dialBar.audioNameBtn(), playerBar.audioNameBtn()};
    EXPECT_EQ(QNMusicSmallWidget::nameColor(), QColor(0x4c, 0x42, 0x3c)) << "the home bar's, which both share";
    for (platform::Button* name : names) {
        EXPECT_EQ(name->titleColor(), QColor(0x4c, 0x42, 0x3c));
        // An invalid QColor is how Qt expresses "no colour set"; black or transparent would still
        // be valid colours.
        EXPECT_FALSE(name->titleShadowColor().isValid()) << "no outline around the name";
    }
}

TEST_F(SmallPlayerBar, FramesFollowTheScreenWidth)
{
    struct Case {
        int screen;
        QRectF indicator; // empty: left where it was
        QRectF name;
    };
    // In the listed frames the name ends where the indicator begins: 10 + 273 = 283, 15 + 317.5 =
    // 332.5 and 27.5 + 334 = 361.5. Width 400 stands for a screen without frames of its own.
    const Case cases[] = {
        {320, QRectF(283, 0, 30, 44), QRectF(10, 0, 273, 44)},
        {375, QRectF(332.5, 0, 30, 44), QRectF(15, 0, 317.5, 44)},
        {414, QRectF(361.5, 0, 30, 44), QRectF(27.5, 0, 334, 44)},
        {400, QRectF(), QRectF()},
    };
    for (const Case& c : cases) {
        setScreenWidth(c.screen);
        // The frame passed in differs from the expected one in position and size, which shows that
        // the bar replaces it with the screen's width and a height of 44.
        QNAudioPlayerSmallWidget bar(QRect(3, 4, 100, 100));
        EXPECT_EQ(bar.geometry(), QRect(0, 0, c.screen, 44)) << c.screen;
        // Read before headerView(), which does the placing, so the unknown width can be compared
        // with the untouched position.
        const QRect before = bar.playAndPauseBtn()->geometry();
        bar.headerView();
        if (c.indicator.isEmpty()) {
            EXPECT_FALSE(bar.indicatorFrame().has_value()) << c.screen;
            EXPECT_EQ(bar.playAndPauseBtn()->geometry(), before) << "left where it was";
            continue;
        }
        EXPECT_EQ(bar.indicatorFrame(), c.indicator) << c.screen;
        EXPECT_EQ(bar.nameFrame(), c.name) << c.screen;
    }
}

// Walks through the three sources of the title in turn: the sample while no model is set, then the
// channel's name, then the programme's name when the channel has none.
TEST_F(SmallPlayerBar, ShowsTheChannelOrItsProgrammeAndIsMadeByName)
{
    setScreenWidth(375);
    std::unique_ptr<QObject> made(
        platform::ObjectRegistry::shared().create(QStringLiteral("QNAudioPlayerSmallWidget")));
    auto* bar = qobject_cast<QNAudioPlayerSmallWidget*>(made.get());
    ASSERT_TRUE(bar);
    bar->headerView();
    EXPECT_EQ(bar->audioNameBtn()->title(), QNAudioPlayerSmallWidget::SampleTitle);
    bar->setModel(barChannel(QStringLiteral("栖川交通广播"), QStringLiteral("一路畅通")));
    // The title is read after headerView() has run again; the test does not claim that setModel()
    // alone rewrites it.
    EXPECT_EQ(bar->headerView()->audioNameBtn()->title(), QStringLiteral("栖川交通广播"));
    bar->setModel(barChannel(QString(), QStringLiteral("一路畅通")));
    bar->headerView();
    EXPECT_EQ(bar->audioNameBtn()->title(), QStringLiteral("一路畅通"));
    testsupport::saveWidgetPicture(bar, QStringLiteral("radio-small-player-bar"));
}

// Separates the bar's idea of the state from the tool's: a notice changes the flag and the image,
// while a tap also drives the tool.
TEST_F(SmallPlayerBar, FollowsThePlayStateWithoutPlayingAndItsNextTapStops)
{
    QNAudioPlayerSmallWidget bar;
    bar.setModel(barChannel(QStringLiteral("栖川交通广播"), {}));
    platform::NotificationCenter::defaultCenter().post(QNAudioPlayerSmallWidget::PlayStateNotification,
                                                       QStringLiteral("1"));
    EXPECT_TRUE(bar.isPaly());
    EXPECT_EQ(bar.playAndPauseBtn()->image(),
              QNImageExtension::imageWithName(QStringLiteral("yinpingzhanting_normal")));
    EXPECT_TRUE(tool->calls.isEmpty()) << "nothing plays or stops on the notice";

    // The flag was set by the notice alone, and the tool has never been started. The tap still
    // stops, because it goes by the flag.
    bar.play();
    EXPECT_FALSE(bar.isPaly());
    EXPECT_EQ(tool->calls, QStringList({"stop"}));
    EXPECT_EQ(posted, QStringList({"0"}));
    const QImage stopped = bar.playAndPauseBtn()->image();
    EXPECT_FALSE(stopped.isNull()) << "the indicator's own images exist";
    EXPECT_EQ(stopped, QNImageExtension::imageWithName(QStringLiteral("yinpingbofang_normal-")));

    // A tap starts the channel, or stops the tool while it holds a loaded stream.
    bar.play();
    // mid(1) skips the "stop" of the previous tap, which is still in the record.
    EXPECT_EQ(tool->calls.mid(1), QStringList({"source http://127.0.0.1:9/live/bar.m3u8", "play"}));
    EXPECT_EQ(posted, QStringList({"0", "1"}));
}
