// The earlier player detail row and its two pages from the fixed sample: the dial view's texts,
// frames, marks and pointer, the row's geometry, and its play state shared by all rows, played
// through the second audio player on the stand-in's live radio.
#include "base/QNImageExtension.h"
#include "features/audio/QNAudioBroadDetailViewController.h"
#include "features/audio/QNAudioPlayerDetailCell.h"
#include "features/audio/QNAudioPlayerDetailController.h"
#include "features/audio/QNAudioSample.h"
#include "features/radio/QNAudioTools.h"
#include "features/radio/QNMusicManager.h"
#include "platform/MoviePlayer.h"
#include "platform/UserDefaults.h"
#include "platform/ViewFrame.h"
#include "tests/features/FeatureStandIn.h"
#include "tests/support/TestHelpers.h"
#include "tools/standin/HttpServer.h"
#include "tools/standin/MediaStandIn.h"

#include <gtest/gtest.h>

namespace {

using State = platform::PanGestureRecognizer::State;

// The stand-in's media served on loopback, the sample item's stream pointing at it.
class StandInRadio : public ::testing::Test {
protected:
    // The server listens before its address is stored, because the sample item's stream address is
    // built on this setting. The play state is static and could be left over from another test, so
    // it is reset too.
    void SetUp() override
    {
        ASSERT_TRUE(server.listen());
        standin::MediaStandIn::install(server);
        platform::UserDefaults::standardUserDefaults().setObject(server.baseUrl().toString(),
                                                                 QNMusicManager::LiveStreamHostSetting);
        QNAudioPlayerDetailCell::setPlaying(false);
    }
    // Runs while the server member is still alive, so the player stops before its stream goes
    // away. The setting and the play state outlive the fixture and have to be undone by hand.
    void TearDown() override
    {
        QNAudioTools::sharedAudioTools().stop();
        QNAudioPlayerDetailCell::setPlaying(false);
        platform::UserDefaults::standardUserDefaults().removeObjectForKey(QNMusicManager::LiveStreamHostSetting);
    }
    standin::HttpServer server;
};

} // namespace

TEST(QNAudioPlayerWidget, TextsFramesAndOneRowOfMarks)
{
    QNAudioPlayerWidget dial;
    dial.resize(320, 120);
    dial.layoutIfNeeded();
    // Without an item the dial shows fixed texts; the frequency and programme give way to the
    // item's own once it is set.
    EXPECT_EQ(dial.channelNameLabel()->text(), "无线栖川FM");
    EXPECT_EQ(dial.fmLabel()->text(), QNAudioPlayerWidget::FixedFrequency);
    EXPECT_EQ(dial.audioNameLabel()->text(), QNAudioPlayerWidget::FixedProgramme);
    EXPECT_EQ(dial.audioSoundLabel()->text(), "栖川音");
    EXPECT_EQ(platform::ViewFrame::frame(dial.channelNameLabel()), QRectF(20, 12, 140, 18));
    // The two upper labels share the width of 320: the first ends at 160, the second runs from 180
    // to 300, leaving 20 at the right edge.
    EXPECT_EQ(platform::ViewFrame::frame(dial.audioSoundLabel()), QRectF(180, 12, 120, 18));
    EXPECT_EQ(platform::ViewFrame::frame(dial.fmLabel()), QRectF(20, 32, 280, 18));
    EXPECT_EQ(platform::ViewFrame::frame(dial.audioNameLabel()), QRectF(20, 55, 280, 32));
    EXPECT_EQ(platform::ViewFrame::frame(dial.pointerImageView()), QRectF(30, 0, 2.5, 120));

    QNAudio item = QNAudioSample::playerItem();
    dial.setAudio(item);
    // Layout runs repeatedly to show that marks are not added again on each pass; three passes
    // that each added nine would leave 27.
    for (int pass = 0; pass < 3; ++pass) {
        dial.setNeedsLayout();
        dial.layoutIfNeeded();
    }
    EXPECT_EQ(dial.fmLabel()->text(), item.channel_name);
    EXPECT_EQ(dial.audioNameLabel()->text(), item.audioName);
    const QList<platform::ImageView*> marks = dial.scaleMarks();
    ASSERT_EQ(marks.size(), 9); // 320 / 37.5 rounded up
    EXPECT_EQ(dial.findChildren<platform::ImageView*>().size(), 9 + 2); // background and pointer
    // Marks are 37.5 wide with gaps of 10, so the ninth starts at 47.5 * 8 = 380, beyond the
    // dial's width of 320. The number of marks comes from the mark width without the gap.
    EXPECT_EQ(platform::ViewFrame::frame(marks.at(8)), QRectF(47.5 * 8, 105, 37.5, 15));
}

TEST(QNAudioPlayerWidget, ThePointerFollowsTheDragAndSnapsBackInside)
{
    QNAudioPlayerWidget dial;
    dial.resize(320, 120);
    dial.layoutIfNeeded();
    // Reads the frame anew on each call, so it can be used both during the drag and after the
    // release.
    auto centre = [&] { return platform::ViewFrame::frame(dial.pointerImageView()).center(); };
    struct Case {
        double dx;
        double whileDragging;
        double afterRelease;
    };
    // The pointer's centre starts at 31.25 after every layout.
    const Case cases[] = {{100, 131.25, 131.25}, {-200, -168.75, 1.25}, {400, 431.25, 318.75}};
    // During a drag the pointer may leave the dial; on release it is brought back until it fits.
    // It is 2.5 wide, so its centre ends between 1.25 and 318.75: a drag of -200 goes from 31.25
    // to -168.75 and returns to 1.25, while one of 400 reaches 431.25 and returns to 318.75.
    for (const Case& c : cases) {
        dial.setNeedsLayout();
        dial.layoutIfNeeded(); // back at 30
        dial.panAction(State::Began, QPointF(50, 60));
        // The points are finger positions, not steps. Two changes to 50 and then 100 from the
        // start must move the pointer by 100 in total; adding both distances would give 150.
        dial.panAction(State::Changed, QPointF(50 + c.dx / 2, 60));
        dial.panAction(State::Changed, QPointF(50 + c.dx, 90));
        EXPECT_DOUBLE_EQ(centre().x(), c.whileDragging) << c.dx;
        // The finger also moves down from 60 to 90, yet the pointer keeps its height.
        EXPECT_DOUBLE_EQ(centre().y(), 60) << "only across";
        dial.panAction(State::Ended, QPointF(50 + c.dx, 90));
        EXPECT_DOUBLE_EQ(centre().x(), c.afterRelease) << c.dx;
    }
}

TEST(QNAudioPlayerDetailCell, GeometryOnlyWithAnItemAndTheButtonsInnerImage)
{
    testsupport::ScreenWidth screen(320);
    QNAudioPlayerDetailCell empty;
    empty.resize(320, 500);
    empty.show();
    testsupport::processEvents();
    EXPECT_NE(platform::ViewFrame::frame(empty.playPauseBtn()).size(), QSizeF(240, 240)) << "nothing laid out";

    const QNAudio item = QNAudioSample::playerItem();
    const double h2 = QNAudioPlayerDetailCell::heightWithContent2(item);
    // The two heights belong to the two pages: the first uses the one with 104 more, the broadcast
    // page the shorter one.
    EXPECT_DOUBLE_EQ(QNAudioPlayerDetailCell::heightWithContent(item), h2 + 104);
    QNAudioPlayerDetailCell cell;
    cell.setAudio(item);
    cell.resize(320, int(h2));
    cell.show();
    testsupport::processEvents();
    EXPECT_EQ(platform::ViewFrame::frame(cell.playerWidgetView()), QRectF(0, 0, 320, 120));
    // The button is centred, (320 - 240) / 2 = 40, and starts 10 below the dial, at 130. The
    // description follows 10 below the button, at 130 + 240 + 10 = 380.
    EXPECT_EQ(platform::ViewFrame::frame(cell.playPauseBtn()), QRectF(40, 130, 240, 240));
    const QRectF desc = platform::ViewFrame::frame(cell.descLabel());
    EXPECT_EQ(desc.topLeft(), QPointF(10, 380));
    // The cell was resized to a whole number, which may drop a fraction of h2, so the label's end
    // is compared with h2 itself.
    EXPECT_DOUBLE_EQ(desc.bottom(), h2);
    EXPECT_GT(desc.height(), 3 * 14) << "the three lines of the sample";
    EXPECT_EQ(cell.descLabel()->attributedText().lineSpacing(), 8);
    EXPECT_FALSE(cell.playerWidgetView()->audio()) << "the dial is not given the item";
    // The image is inset by 30 on each side of the button, which leaves 240 - 60 = 180.
    EXPECT_EQ(cell.playPauseBtn()->imageRectForContentRect(QRectF(0, 0, 240, 240)), QRectF(30, 30, 180, 180));
}

// Playing is one static flag, not a state of each row. The first row's tap turns it on, so a tap
// on the second row turns it off and stops the same player.
TEST_F(StandInRadio, OnePlayStateForAllRowsThroughTheSecondPlayer)
{
    QNAudioPlayerDetailCell first;
    QNAudioPlayerDetailCell second;
    first.setAudio(QNAudioSample::playerItem());
    second.setAudio(QNAudioSample::playerItem());
    const QString stream = server.baseUrl().toString() + QStringLiteral("/live/live2/playlist.m3u8");
    EXPECT_EQ(first.audio()->audioUrl, stream);

    first.playPauseAction();
    platform::MoviePlayer* player = QNAudioTools::sharedAudioTools().player();
    ASSERT_TRUE(player);
    EXPECT_EQ(player->contentURL(), QUrl(stream));
    EXPECT_EQ(first.playPauseBtn()->image(), QNImageExtension::imageWithName("button_pause_normal"));
    // This plays a real stream from the loopback server, hence the long limit of 20 seconds; the
    // stop below then acts on a player that has finished preparing.
    ASSERT_TRUE(testsupport::waitUntil([player] { return player->isPreparedToPlay(); }, 20000));

    // The other row's first tap stops what the first started.
    second.playPauseAction();
    EXPECT_FALSE(QNAudioPlayerDetailCell::isPlaying());
    EXPECT_EQ(player->playbackState(), platform::MoviePlayer::PlaybackState::Stopped);
    EXPECT_EQ(second.playPauseBtn()->image(), QNImageExtension::imageWithName("button_play_normal"));
}

TEST_F(StandInRadio, ThePagesShowTheSampleAndTheFirstStopsThePlayerWhenItGoes)
{
    testsupport::ScreenWidth screen(320);
    featuretest::NavigationWindow window;
    auto* detail = new QNAudioPlayerDetailController;
    EXPECT_EQ(detail->title(), "音频播放");
    window.push(detail);
    ASSERT_TRUE(detail->audio());
    // The page's row height has to match the cell's own calculation for the same item, or the
    // row's content would not fit.
    EXPECT_EQ(detail->heightForRowAtIndexPath(detail->tableView(), {0, 0}),
              QNAudioPlayerDetailCell::heightWithContent(*detail->audio()));
    auto* row = qobject_cast<QNAudioPlayerDetailCell*>(detail->cellForRowAtIndexPath(detail->tableView(), {0, 0}));
    ASSERT_TRUE(row);
    EXPECT_EQ(row->delegate(), detail);
    // SetUp left the play state off, so this call starts playback rather than pausing it.
    detail->playAndPauseAudio();
    platform::MoviePlayer* player = QNAudioTools::sharedAudioTools().player();
    EXPECT_EQ(player->playbackState(), platform::MoviePlayer::PlaybackState::Playing);
    testsupport::saveWidgetPicture(&window.window, QStringLiteral("audio-player-detail"));

    auto* broad = new QNAudioBroadDetailViewController;
    // The item arrives with the page's loading, not its construction, so a height asked for before
    // the push has to cope with having none.
    EXPECT_EQ(broad->heightForRowAtIndexPath(nullptr, {0, 0}), 0) << "no item before it loads";
    window.push(broad);
    // Nothing here stops the player directly: being covered by the second page is what makes the
    // first one do it.
    EXPECT_EQ(player->playbackState(), platform::MoviePlayer::PlaybackState::Stopped) << "the first page went";
    ASSERT_TRUE(broad->audio());
    EXPECT_EQ(broad->heightForRowAtIndexPath(broad->tableView(), {0, 0}),
              QNAudioPlayerDetailCell::heightWithContent2(*broad->audio()));
    broad->shareAction();
    EXPECT_TRUE(testsupport::labelTexts(&window.window).contains("开发中!"));
}
