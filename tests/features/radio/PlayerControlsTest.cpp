// The controls bound to the shared player: their looks by mode and play state, redrawn on the
// player's change notice, what a touch sends, the length texts, and the header of the
// on-demand page with its bars.
#include "base/QNImageExtension.h"
#include "features/radio/QNMusicBase2Button.h"
#include "features/radio/QNMusicBaseButton.h"
#include "features/radio/QNMusicBaseLabel.h"
#include "features/radio/QNMusicBaseScrollView.h"
#include "features/radio/QNMusicDetailBaseLabel.h"
#include "features/radio/QNMusicDetailBasePlayBtn.h"
#include "features/radio/QNMusicDetailBaseSlider.h"
#include "features/radio/QNMusicDetailPlayBottom.h"
#include "features/radio/QNMusicDetailPlayTop.h"
#include "features/radio/QNMusicDetailPlayView.h"
#include "platform/ActivityIndicatorView.h"
#include "platform/ImageView.h"
#include "platform/MoviePlayer.h"
#include "platform/NotificationCenter.h"
#include "tests/features/radio/RadioTestSupport.h"
#include "tests/support/TestHelpers.h"

#include <QTest>

using radiotest::ScriptedRadio;

namespace {

// Loads the expected picture by name for comparison with what a control shows.
QImage radioImage(const char* name)
{
    return QNImageExtension::imageWithName(QString::fromLatin1(name));
}

// Keeps the tags of the two delegate interfaces in separate lists, so it is clear which of the two
// reported a touch.
struct TagRecorder : QNMusicDetailPlayTopDelegate, QNMusicDetailPlayViewDelegate {
    QList<int> top;
    QList<int> view;
    void musicDetailPlayTop(int tag) override { top << tag; }
    void musicDetailPlayView(int tag) override { view << tag; }
};

} // namespace

class PlayerControls : public ScriptedRadio {};

// The controls are made once and kept through all rows, so each look has to come from a change
// notice and some depend on the row before.
TEST_F(PlayerControls, LooksFollowModeAndPlayStateOnEveryChange)
{
    loadChannels();
    manager.musicArrayTemp = {
        radiotest::channelItem({}, QStringLiteral("第一集"), QStringLiteral("http://127.0.0.1:9/1.mp3"))};
    QNMusicBaseButton baseButton;
    QNMusicBase2Button centre;
    QNMusicDetailBasePlayBtn detailButton;
    QNMusicBaseLabel label;
    EXPECT_TRUE(detailButton.image().isNull()) << "made in live mode: no image until on-demand mode";
    // Touches pass through to the widget behind, which does the work.
    EXPECT_TRUE(baseButton.testAttribute(Qt::WA_TransparentForMouseEvents));
    EXPECT_TRUE(label.testAttribute(Qt::WA_TransparentForMouseEvents));

    struct Case {
        const char* name;
        int flag;
        bool play;
        const char* base; // QNMusicBaseButton
        const char* centre; // QNMusicBase2Button
        const char* detail; // QNMusicDetailBasePlayBtn (kept from before in live mode)
        const char* title; // QNMusicBaseLabel (kept in on-demand mode)
    };
    // Run in order. The last row expects icon_bofang because the detail button keeps its picture
    // from the paused on-demand row, and a null entry skips that check while no such picture has
    // been set.
    const Case cases[] = {
        {"live paused", 0, false, "yinpingbofang_normal", "button_play_normal", nullptr, "栖川新闻广播"},
        {"live playing", 0, true, "yinpingzhanting_normal", "button_pause_normal", nullptr, "栖川新闻广播"},
        {"on demand playing", 1, true, "yinpingbofang_normal", "button_play_normal", "icon_zanting", "栖川新闻广播"},
        {"on demand paused", 1, false, "yinpingbofang_normal", "button_play_normal", "icon_bofang", "栖川新闻广播"},
        {"live again, playing", 0, true, "yinpingzhanting_normal", "button_pause_normal", "icon_bofang",
         "栖川交通广播"},
    };
    for (const Case& c : cases) {
        manager.flag = c.flag;
        // The last row also moves to the second channel, to show that the label follows the live
        // item again.
        if (c.flag == 0 && QString::fromLatin1(c.name).contains(QLatin1String("again")))
            manager.currentMusic = manager.musicArray.at(1);
        // Either call makes the player post its change notice; the controls are not told directly.
        if (c.play)
            manager.play();
        else
            manager.pause();
        EXPECT_EQ(baseButton.image(), radioImage(c.base)) << c.name;
        EXPECT_EQ(centre.image(), radioImage(c.centre)) << c.name;
        if (c.detail) {
            EXPECT_EQ(detailButton.image(), radioImage(c.detail)) << c.name;
            // The pressed picture is the normal name plus a suffix: icon_zanting becomes
            // icon_zanting_press.
            EXPECT_EQ(detailButton.image(platform::ControlState::Highlighted),
                      radioImage((std::string(c.detail) + "_press").c_str()))
                << c.name;
        }
        EXPECT_EQ(label.title(), QString::fromUtf8(c.title)) << c.name;
    }
}

// These controls act in live mode too, although their looks follow on-demand mode only.
TEST_F(PlayerControls, TouchesSendTheirOperationsInEitherMode)
{
    loadChannels();
    QNMusicDetailBasePlayBtn button;
    QNMusicDetailBaseSlider slider;
    slider.resize(200, 14);
    manager.playUrl();
    // A seek needs a length to turn the slider's fraction into a position: 0.5 of 600000 is
    // 300000.
    backend->reportDuration(600000);
    button.click();
    EXPECT_FALSE(manager.isPlay);
    button.click();
    EXPECT_TRUE(manager.isPlay);

    // Moving the slider in live mode seeks the live stream to that fraction.
    backend->calls.clear();
    // The slider is 200 wide, so a press at 100 means one half. The press alone moves it, without
    // a release.
    QTest::mousePress(&slider, Qt::LeftButton, {}, QPoint(100, 7));
    EXPECT_NEAR(slider.value(), 0.5, 0.01);
    ASSERT_FALSE(backend->calls.isEmpty());
    // The position follows the first five characters of the recorded call. The margin of 3000
    // equals one pixel of the slider, 600000 / 200.
    EXPECT_NEAR(backend->calls.last().mid(5).toDouble(), 300000, 3000) << backend->calls.last().toStdString();
}

// The slider shows position over duration and the label the whole length, both only in on-demand
// mode.
TEST_F(PlayerControls, SliderAndLengthLabelShowOnDemandProgressOnly)
{
    manager.musicArrayTemp = {
        radiotest::channelItem({}, QStringLiteral("一"), QStringLiteral("http://127.0.0.1:9/1.mp3"))};
    manager.currentMusic = manager.musicArrayTemp.first();
    QNMusicDetailBaseSlider slider;
    QNMusicDetailBaseLabel label;
    EXPECT_EQ(label.text(), QStringLiteral("00:00"));
    manager.playUrl();
    struct Case {
        int flag;
        qint64 position;
        qint64 duration;
        float value;
        const char* text;
    };
    // 150000 of 600000 gives 0.25, and 600000 milliseconds read as 10:00. The zero duration must
    // not lead to a division, and the last row would give 0.5 and 10:00 if live mode were not left
    // out.
    const Case cases[] = {
        {1, 150000, 600000, 0.25f, "10:00"},
        {1, 400, 500, 0.0f, "00:00"}, // below 1 s the slider is held at 0
        {1, 0, 0, 0.0f, "00:00"},
        {0, 300000, 600000, 0.0f, "00:00"}, // live mode: both keep what they showed
    };
    for (const Case& c : cases) {
        manager.flag = c.flag;
        backend->reportDuration(c.duration);
        backend->reportPosition(c.position);
        // Posts the change notice by hand, after flag, duration and position are all in place.
        manager.postNotification();
        EXPECT_FLOAT_EQ(slider.value(), c.value) << c.position << "/" << c.duration;
        EXPECT_EQ(label.text(), QLatin1String(c.text)) << c.position << "/" << c.duration;
    }
}

// In live mode the strip moves to page 2 at 2 * 320 = 640. In on-demand mode the changed page
// would mean 320, but the offset must stay.
TEST_F(PlayerControls, TheChannelStripFollowsTheLiveChannelOnly)
{
    loadChannels();
    QNMusicBaseScrollView strip(nullptr, QRect(0, 0, 320, 120));
    strip.setContentSize(QSizeF(960, 120));
    manager.currentPage = 2;
    manager.postNotification();
    EXPECT_EQ(strip.contentOffset(), QPointF(640, 0));
    manager.flag = 1;
    manager.currentPage = 1;
    manager.postNotification();
    EXPECT_EQ(strip.contentOffset(), QPointF(640, 0));
}

// Lays out the header, then follows touches from the top bar through the header to its delegate.
TEST_F(PlayerControls, TheOnDemandHeaderPlacesItsBarsAndReportsTheirButtons)
{
    QNMusicDetailPlayView header;
    TagRecorder recorder;
    header.setDelegate(&recorder);
    header.resize(375, 234);
    header.layoutIfNeeded();
    QNMusicDetailPlayTop* top = header.topView();
    QNMusicDetailPlayBottom* bottom = header.bottomView();
    // The bars lay out their own buttons, so each needs its own pass once the header has given it
    // a size.
    top->layoutIfNeeded();
    bottom->layoutIfNeeded();
    EXPECT_EQ(top->geometry(), QRect(0, 0, 375, 44));
    // The bottom bar sits on the lower edge: 234 - 44 = 190.
    EXPECT_EQ(bottom->geometry(), QRect(0, 190, 375, 44));
    EXPECT_EQ(header.backgroundView()->geometry(), header.rect());
    EXPECT_EQ(top->backControl()->geometry(), QRect(0, 0, 60, 44));
    EXPECT_EQ(top->button()->geometry(), QRect(12, 4, 36, 36));
    EXPECT_EQ(top->button2()->geometry(), QRect(324, 4, 36, 36));
    EXPECT_EQ(top->button1()->geometry(), QRect(268, 4, 36, 36));
    EXPECT_EQ(bottom->button()->geometry(), QRect(15, 10, 24, 24));
    EXPECT_EQ(bottom->label()->geometry(), QRect(290, 10, 80, 24));
    // The track ends at 52 + 233 = 285, which leaves 5 before the label at 290.
    EXPECT_EQ(bottom->sliderFrame(), QRectF(52, 21, 233, 2));
    // Only the centre is compared, as the slider widget may be taller than the track of 2.
    EXPECT_EQ(bottom->slider()->geometry().center().y(), 21);

    // The back icon lets touches through to the back area beneath it.
    QWidget* underBackIcon = top->childAt(30, 22);
    EXPECT_EQ(underBackIcon, top->backControl());
    top->backControl()->click();
    top->button1()->click();
    top->button2()->click();
    // The tags are 0 for back, 1 for button1 and 2 for button2, passed on by the header under the
    // same numbers.
    EXPECT_EQ(recorder.view, (QList<int>{0, 1, 2}));

    // Any movie player's load state stops the spinner.
    EXPECT_TRUE(header.loading()->isAnimating());
    // A separate player with its own backend, to show that the spinner does not listen to the
    // shared player alone.
    platform::MoviePlayer other(std::make_unique<testsupport::ScriptedPlayerBackend>());
    other.setContentURL(QUrl(QStringLiteral("http://127.0.0.1:9/x.mp3")));
    EXPECT_FALSE(header.loading()->isAnimating());
}

// The first tap finds the player idle and starts it; the second pauses, although no load has been
// reported in between.
TEST_F(PlayerControls, ATapOnTheHeadersPicturePausesOrPlays)
{
    loadChannels();
    QNMusicDetailPlayView header;
    header.tapAction();
    EXPECT_TRUE(manager.isPlay);
    header.tapAction();
    EXPECT_FALSE(manager.isPlay);
}
