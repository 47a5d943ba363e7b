// The single-page on-demand detail over the loopback station: the record the player view shows,
// what plays on load and per episode, the media keys while it is shown and after, the
// now-playing information over MPRIS, favourites, and the station's verdict on comment praise
// and report.
#include "base/GWImageService.h"
#include "base/QNImageExtension.h"
#include "features/audio/QNAudioDetailController.h"
#include "features/audio/QNAudioVod_detaiCell.h"
#include "features/video/QNVideoDetailFullController.h"
#include "features/video/QNVideoDetailPlayBarTop.h"
#include "features/video/QNVideoDetailPlayView.h"
#include "features/video/QNVideoPlayTool.h"
#include "platform/Application.h"
#include "platform/Button.h"
#include "platform/ClassRegistry.h"
#include "platform/ImageView.h"
#include "platform/MoviePlayer.h"
#include "platform/NavigationController.h"
#include "platform/NotificationCenter.h"
#include "platform/NowPlayingInfoCenter.h"
#include "platform/ProgressHUD.h"
#include "platform/RemoteCommandCenter.h"
#include "platform/TableView.h"
#include "tests/features/audio/AudioTestSupport.h"
#include "tests/support/ScriptedPlayerBackend.h"

namespace {

// Records the subtypes of the remote events that reach the application, in order. An empty list
// after a key was sent means that someone before the application took it.
struct RemoteDelegate : platform::ApplicationDelegate {
    QList<int> subtypes;
    void remoteControlReceivedWithEvent(const platform::RemoteControlEvent& event) override
    {
        subtypes.append(event.subtype);
    }
};

// Puts a scripted backend under the shared video player, so a test can read the calls that reach
// it and feed it durations, positions and states by hand.
class SinglePageDetail : public audiotest::AudioStation {
protected:
    void SetUp() override
    {
        AudioStation::SetUp();
        // The factory has to be in place before the next two lines: the clean drops the former
        // shared player, and the sharedInstance() call after it then gets one with a scripted
        // backend. In another order the cast below could yield null.
        platform::MoviePlayer::setDefaultBackendFactory(
            [] { return std::make_unique<testsupport::ScriptedPlayerBackend>(); });
        QNVideoPlayTool::clean();
        video = dynamic_cast<testsupport::ScriptedPlayerBackend*>(QNVideoPlayTool::sharedInstance()->backend());
    }
    void TearDown() override
    {
        // The factory is withdrawn before the clean, so a player created from here on no longer
        // gets a scripted backend.
        platform::MoviePlayer::setDefaultBackendFactory({});
        QNVideoPlayTool::clean();
        AudioStation::TearDown();
    }
    // Pushes a page without animation, asks for its view so that it loads, and waits for the
    // record, which lets callers read model() straight away. The check is an EXPECT because
    // gtest's ASSERT macros cannot be used in a function that returns a value.
    QNAudioDetailController* open(const QString& audioId)
    {
        auto* page = new QNAudioDetailController;
        page->setAudio_id(audioId);
        // Set before the push, since the load carries it into the record: the episode test finds
        // this same text in model()->group_desp.
        page->setGroup_desp(QStringLiteral("栖川夜话"));
        navigation->pushViewController(page, false);
        page->view();
        EXPECT_TRUE(testsupport::waitUntil([page] { return page->model() != nullptr; })) << audioId.toStdString();
        return page;
    }
    // Looks the shared player up on every call instead of keeping a pointer, because going back
    // replaces the instance.
    QString playing() const { return QNVideoPlayTool::sharedInstance()->contentURL().toString(); }
    // The icon HUDs shown now: "ok <text>" with the success icon, "error <text>" otherwise.
    QStringList verdicts() const
    {
        QStringList shownVerdicts;
        for (auto* hud : shown.window.findChildren<platform::ProgressHUD*>()) {
            // Hidden HUDs and those in another mode, such as plain text, are no verdicts and are
            // passed over.
            if (!hud->isShowing() || hud->mode() != platform::ProgressHUD::Mode::CustomView)
                continue;
            auto* icon = qobject_cast<platform::ImageView*>(hud->customView());
            // The icon is recognised by comparing pictures, so a custom view that is no image
            // view, or shows another picture, counts as an error.
            const bool ok = icon && icon->image() == GWImageService::imageNamed(QStringLiteral("success.png"));
            shownVerdicts << (ok ? QStringLiteral("ok ") : QStringLiteral("error ")) + hud->labelText();
        }
        return shownVerdicts;
    }

    // Belongs to the player that was shared at SetUp. After a clean it must not be used, as the
    // tool then hands out another player.
    testsupport::ScriptedPlayerBackend* video = nullptr;
};

} // namespace

TEST_F(SinglePageDetail, TheRecordBecomesTheVideoDetailTheViewShows)
{
    QNAudioVod_detaiModel model;
    model.audio_name = QStringLiteral("栖川夜话");
    model.pic = QStringLiteral("http://h/p.png");
    model.audio_time = QStringLiteral("01:30:00");
    model.vod = QStringLiteral("http://h/v.mp3");
    model.group_desp = QStringLiteral("故事");
    model.plays = QStringLiteral("12");
    model.likes = QStringLiteral("3");
    model.coupon_id = QStringLiteral("C1");
    model.coupon_name = QStringLiteral("券");
    model.coupon_pic = QStringLiteral("http://h/c.png");
    model.coupon_validity = QStringLiteral("2015");
    // The three episodes differ in each field, and just the middle one is playing, so a conversion
    // that mixes up the order or gives all of them one flag is noticed. For i = 1 the address ends
    // in 1.mp3, the index is 2 and the name is 第2集.
    for (int i = 0; i < 3; ++i) {
        QNAudioVod_detaiChildModel episode;
        episode.vod = QStringLiteral("http://h/%1.mp3").arg(i);
        episode.index = i + 1;
        episode.isPlaying = i == 1;
        episode.name = QStringLiteral("第%1集").arg(i + 1);
        model.audios.append(episode);
    }
    const std::shared_ptr<QNVideoDetailModel> data = QNAudioDetailController::convertBy(model);
    EXPECT_EQ(data->video_name, model.audio_name);
    EXPECT_EQ(data->pic, model.pic);
    EXPECT_EQ(data->video_time, model.audio_time);
    EXPECT_EQ(data->vod, model.vod);
    EXPECT_EQ(data->category, model.group_desp);
    EXPECT_EQ(data->plays, QStringLiteral("12"));
    EXPECT_EQ(data->likes, QStringLiteral("3"));
    EXPECT_EQ(QStringList({data->coupon_id, data->coupon_name, data->coupon_pic, data->coupon_validity}),
              QStringList({"C1", "券", "http://h/c.png", "2015"}));
    // An ASSERT, because the loop below indexes playArray up to 2 and would read past the end of a
    // shorter list.
    ASSERT_EQ(data->playArray.size(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(data->playArray[i].vod, model.audios[i].vod);
        EXPECT_EQ(data->playArray[i].index, i + 1);
        EXPECT_EQ(data->playArray[i].isPlaying, i == 1);
    }
}

TEST_F(SinglePageDetail, StopsTheSharedPlayerAndPlaysTheFirstEpisodeTheRecordingOrNothing)
{
    // Gives the shared audio player something to play and marks it as playing, so that the false
    // expected after the load can come from the page alone.
    manager.musicArray = {QNMusicModel()};
    manager.currentMusic = manager.musicArray.first();
    manager.isPlay = true;
    QNAudioDetailController* series = open(QStringLiteral("301"));
    EXPECT_FALSE(manager.isPlay) << "the shared player is stopped on load";
    // The episode number ji counts from 1 while the list counts from 0: after the load ji is 1 and
    // audios.first() plays.
    EXPECT_EQ(series->model()->ji, 1);
    EXPECT_EQ(playing(), series->model()->audios.first().vod);
    EXPECT_EQ(series->headerView()->data()->video_name, series->model()->audio_name);
    EXPECT_EQ(series->model()->group_desp, QStringLiteral("栖川夜话"));

    // An episode from the cell plays at once; one out of range plays nothing.
    struct Case {
        int ji;
        int plays; // index of the episode that plays, -1: the former stays
    };
    // ji 3 plays audios[2]. 0 and 26 lie on either side of the valid range and leave the third
    // episode on, while 25 plays audios[24], the last one. Having 25 at the end also shows that a
    // refused number does not block a later valid one.
    for (const Case& c : {Case{3, 2}, Case{0, -1}, Case{26, -1}, Case{25, 24}}) {
        // Read anew in each pass, because a refused number must leave the episode of the pass
        // before, not the one from the load.
        const QString before = playing();
        series->model()->ji = c.ji;
        // The chosen number travels in the model, which is why the call can do without a cell.
        series->audioVod_detaiCellJi(nullptr);
        EXPECT_EQ(playing(), c.plays < 0 ? before : series->model()->audios.at(c.plays).vod) << c.ji;
    }
    navigation->popViewControllerAnimated(false);

    QNAudioDetailController* single = open(QStringLiteral("302"));
    // This record plays its own vod address, where the series before it played the address of an
    // episode.
    EXPECT_EQ(playing(), single->model()->vod);
    navigation->popViewControllerAnimated(false);

    // Taken after the pop, so whatever the leaving page did to the player is already included and
    // the comparison covers the empty series alone.
    const QString before = playing();
    QNAudioDetailController* empty = open(QStringLiteral("303"));
    EXPECT_TRUE(empty->model()->audios.isEmpty());
    EXPECT_EQ(empty->model()->ji, 0);
    EXPECT_EQ(playing(), before) << "a series without episodes asks nothing of the player";
    EXPECT_TRUE(platform::ClassRegistry::shared().contains(QStringLiteral("QNAudioDetailController")));
}

TEST_F(SinglePageDetail, TheMediaKeysPlayAndPauseWhileItIsShownAndReachTheApplicationAfter)
{
    RemoteDelegate delegate;
    platform::Application::shared().setDelegate(&delegate);
    QNAudioDetailController* page = open(QStringLiteral("302"));
    platform::RemoteCommandCenter& center = platform::RemoteCommandCenter::shared();
    struct Case {
        platform::RemoteControlEvent::Subtype subtype;
        const char* call; // what reaches the player; nullptr: nothing
    };
    // Pause and Play are passed on to the player as one call each. The other three are swallowed:
    // the player gets nothing, and the delegate check after the loop shows that the application
    // does not get them either.
    const Case cases[] = {{platform::RemoteControlEvent::Pause, "pause"},
                          {platform::RemoteControlEvent::Play, "play"},
                          {platform::RemoteControlEvent::NextTrack, nullptr},
                          {platform::RemoteControlEvent::TogglePlayPause, nullptr},
                          {platform::RemoteControlEvent::Stop, nullptr}};
    for (const Case& c : cases) {
        // Opening the page and the previous key leave calls behind. Without the clear the exact
        // list comparison below would include them.
        video->calls.clear();
        center.send(c.subtype);
        if (c.call)
            EXPECT_EQ(video->calls, QStringList({QString::fromLatin1(c.call)})) << c.subtype;
        else
            EXPECT_TRUE(video->calls.isEmpty()) << c.subtype;
    }
    EXPECT_TRUE(delegate.subtypes.isEmpty()) << "the page takes them all while shown";

    navigation->popViewControllerAnimated(false);
    // With the page popped the same key goes to the delegate, and its list holds this one event
    // because nothing was recorded before.
    center.send(platform::RemoteControlEvent::Play);
    EXPECT_EQ(delegate.subtypes, QList<int>({platform::RemoteControlEvent::Play}));
    Q_UNUSED(page);
    // The delegate lives on this test's stack, so the application must let go of it before the
    // function returns.
    platform::Application::shared().setDelegate(nullptr);
}

TEST_F(SinglePageDetail, NowPlayingOverMprisIsThePagesWhileShownAndTheSharedPlayersAfter)
{
    manager.musicArray = {QNMusicModel()};
    // The name goes in before currentMusic is taken from the array, so both carry it. It is the
    // title expected once the page is gone.
    manager.musicArray.first().channel_name = QStringLiteral("栖川新闻广播");
    manager.currentMusic = manager.musicArray.first();
    platform::RemoteCommandCenter& center = platform::RemoteCommandCenter::shared();
    QNAudioDetailController* page = open(QStringLiteral("302"));
    EXPECT_EQ(center.metadata().value(QStringLiteral("xesam:title")).toString(), page->model()->audio_name);

    // The first call comes before the backend has reported anything and must leave the duration at
    // 0.
    page->changeProgress();
    EXPECT_EQ(platform::NowPlayingInfoCenter::defaultCenter().playbackDuration(), 0) << "not prepared: unchanged";
    // The backend counts in milliseconds, the now-playing centre in seconds and MPRIS in
    // microseconds: 180000 becomes 180 and 180000000, and the position 42000 becomes 42000000.
    video->reportDuration(180000);
    video->reportStatus(platform::MoviePlayerBackend::MediaStatus::Loaded);
    video->reportPosition(42000);
    page->changeProgress();
    EXPECT_EQ(platform::NowPlayingInfoCenter::defaultCenter().playbackDuration(), 180);
    EXPECT_EQ(center.metadata().value(QStringLiteral("mpris:length")).toLongLong(), 180000000);
    EXPECT_EQ(center.position(), 42000000);
    EXPECT_EQ(center.metadata().value(QStringLiteral("xesam:title")).toString(), page->model()->audio_name)
        << "the title stays the one set after the load";

    // Leaving the page hands the MPRIS title back to the shared audio player's current music.
    navigation->popViewControllerAnimated(false);
    EXPECT_EQ(center.metadata().value(QStringLiteral("xesam:title")).toString(), QStringLiteral("栖川新闻广播"));
}

TEST_F(SinglePageDetail, FavouritesFlipAtOnceAndCommentVerdictsFollowTheStation)
{
    QNAudioDetailController* page = open(QStringLiteral("304"));
    QStringList posted;
    QObject observer;
    // The notification carries the new state as text, "1" for a favourite and "0" for none, so the
    // collected list shows both the flips and their order.
    platform::NotificationCenter::defaultCenter().addObserver(
        QNAudioDetailController::PagerFavouriteNotification, &observer,
        [&](const platform::Notification& n) { posted << n.object.toString(); });
    EXPECT_FALSE(page->isfavorite());
    EXPECT_TRUE(requestsTo(QStringLiteral("audio/isfavorite")).isEmpty()) << "not asked for a logged-out user";
    // Button 1 is the favourite button. Both presses come before the event loop runs again, and
    // the posted list is checked before any waiting, which proves that the flip does not depend on
    // the station's answer.
    page->videoDetailPlayView(1);
    page->videoDetailPlayView(1);
    EXPECT_EQ(posted, QStringList({"1", "0"})) << "no login asked for";
    ASSERT_TRUE(testsupport::waitUntil([&] { return requestsTo(QStringLiteral("audio/edit_favorites")).size() == 2; }));
    QStringList types = sent(QStringLiteral("audio/edit_favorites"), QStringLiteral("type"));
    types.sort(); // two requests in flight at once reach the station in either order
    EXPECT_EQ(types, QStringList({"0", "1"})) << "an add and a remove";
    // Two flips end where they began, so the button has to show the picture of a record that is
    // not a favourite.
    EXPECT_EQ(page->headerView()->barTop()->button1()->image(),
              QNImageExtension::imageWithName(QStringLiteral("nav_icon_shoucang")));

    // Praise and report show the station's verdict: its "desp" with a tick when "ret" is 0, else
    // with a cross.
    ASSERT_TRUE(testsupport::waitUntil([&] { return !page->commentFrames().isEmpty(); }));
    const QString commentId = page->commentFrames().first()->comment().comment_id;
    struct Case {
        std::function<void()> send;
        QString verdict;
    };
    // The order matters: the station accepts the first praise and the first report of a comment
    // and refuses the repeats, so both calls of a pair must use the same comment id.
    const Case cases[] = {
        {[&] { page->praiseSuccessCommentId(commentId); }, QStringLiteral("ok 成功")},
        {[&] { page->praiseSuccessCommentId(commentId); }, QStringLiteral("error 您已经赞过了")},
        {[&] { page->reportSuccess(QStringLiteral("广告"), commentId); }, QStringLiteral("ok 举报成功")},
        {[&] { page->reportSuccess(QStringLiteral("广告"), commentId); }, QStringLiteral("error 您已经举报过该评论")},
    };
    for (const Case& c : cases) {
        c.send();
        // Asks whether the verdict is among those shown, not whether it is alone, since the HUD of
        // the former case may still be up.
        EXPECT_TRUE(testsupport::waitUntil([&] { return verdicts().contains(c.verdict); })) << c.verdict.toStdString();
    }
    // Both reports have been answered by now, as the loop waited for their verdicts. The refused
    // one was sent with its reason too.
    EXPECT_EQ(sent(QStringLiteral("audio/report"), QStringLiteral("report_reason")), QStringList({"广告", "广告"}));
    page->reloadDataSourceTest();
    EXPECT_EQ(page->model()->audios.size(), 17);
    EXPECT_EQ(page->commentFrames().size(), 3);
    testsupport::saveWidgetPicture(page->view(), QStringLiteral("audio-single-page-detail"));
}

TEST_F(SinglePageDetail, FullScreenBackAndTheHeaderHeight)
{
    {
        // Narrowed before the page opens, so that the header is laid out from it: 320 × 0.625 =
        // 200.
        testsupport::ScreenWidth narrow(320);
        QNAudioDetailController* page = open(QStringLiteral("302"));
        page->view()->resize(320, 568);
        testsupport::processEvents();
        EXPECT_EQ(page->headerView()->height(), 200) << "screen width × 0.625";

        // Full screen shows the header's record; its closing hands the picture back.
        ASSERT_TRUE(page->videoDetailPlayViewFull(page->headerView()));
        auto* full = qobject_cast<QNVideoDetailFullController*>(page->presentedViewController());
        ASSERT_TRUE(full);
        // Compares pointers: full screen works on the very record object of the header, not on an
        // equal copy.
        EXPECT_EQ(full->data(), page->headerView()->data());
        EXPECT_TRUE(page->videoDetailFullController());

        // Back: the navigation bar again, a fresh video player, the page popped.
        platform::MoviePlayer* before = QNVideoPlayTool::sharedInstance();
        page->dismissViewController(false);
        // Button 0 is back. The full-screen page is dismissed first, so the press meets the detail
        // page as it stands in the navigation stack.
        page->videoDetailPlayView(0);
        EXPECT_NE(QNVideoPlayTool::sharedInstance(), before) << "the video tool is cleaned";
        EXPECT_NE(navigation->topViewController(), page);
        EXPECT_FALSE(navigation->isNavigationBarHidden());
    }
}
