// The detail page and its pager over the stand-in: the handover to the shared player, the
// layout, an episode tap playing that recording, the comment flow, the favourite marks kept in
// step, and a pager without an id asking for nothing.
#include "features/audio/QNAudioPageView2Controller.h"
#include "features/audio/QNMusicDetaiCell.h"
#include "features/audio/QNMusicDetailBaseJiBtn.h"
#include "features/audio/QNMusicDetailController.h"
#include "features/community/QNAllCommentController.h"
#include "features/community/QNCommentBarView.h"
#include "features/community/QNCommentHost.h"
#include "features/community/QNCommentView.h"
#include "features/radio/QNMusicDetailPlayView.h"
#include "platform/Animation.h"
#include "platform/BarButtonItem.h"
#include "platform/ClassRegistry.h"
#include "platform/KeyboardNotifier.h"
#include "platform/ManualClock.h"
#include "platform/NavigationController.h"
#include "platform/NavigationItem.h"
#include "platform/Screen.h"
#include "platform/TableView.h"
#include "platform/ViewFrame.h"
#include "tests/features/audio/AudioTestSupport.h"
#include "tests/support/ManualAnimationDriver.h"
#include "tests/support/ScriptedPlayerBackend.h"
#include "tests/support/TestHelpers.h"

#include <gtest/gtest.h>

#include <cmath>

using audiotest::AudioStation;

namespace {

// Makes an entry for the shared player's queue from the two fields these tests look at, the title
// and the stream.
QNMusicModel item(const QString& name, const QString& live)
{
    QNMusicModel m;
    m.channel_name = QNJsonText(name);
    m.live = QNJsonText(live);
    return m;
}

// The programme has a stream of its own besides one for each episode. For id 7 with three episodes
// these are 7.mp3 and 7-1.mp3 to 7-3.mp3, so a queue built from the wrong source is recognisable
// by its address.
QNAudioVod_detaiModel programme(const QString& id, const QString& type, int episodes)
{
    QNAudioVod_detaiModel model;
    model.audio_id = id;
    model.audio_name = QStringLiteral("节目") + id;
    model.audio_type = type;
    model.vod = QStringLiteral("http://127.0.0.1:9/media/%1.mp3").arg(id);
    for (int i = 0; i < episodes; ++i) {
        QNAudioVod_detaiChildModel episode;
        episode.name = QStringLiteral("第%1集").arg(i + 1);
        episode.vod = QStringLiteral("http://127.0.0.1:9/media/%1-%2.mp3").arg(id).arg(i + 1);
        model.audios.append(episode);
    }
    return model;
}

QList<QNMusicDetailBaseJiBtn*> episodeButtons(QNMusicDetailController* page)
{
    QList<QNMusicDetailBaseJiBtn*> buttons = page->tableView()->findChildren<QNMusicDetailBaseJiBtn*>();
    // Sorted by tag, which counts from 0, so at(3) is the fourth episode whatever order the
    // children are found in.
    std::sort(buttons.begin(), buttons.end(), [](auto* a, auto* b) { return a->tag() < b->tag(); });
    return buttons;
}

} // namespace

TEST_F(AudioStation, TheDetailPageHandsTheProgrammeToTheSharedPlayer)
{
    // The player is left alone when it already holds the same id with flag 1; the same id with
    // flag 0 is handed over anew. A series fills the queue with its episodes, while a single
    // recording or a programme without a type gives one entry under its own name, even if it lists
    // episodes.
    const struct {
        const char* name;
        int flag;
        const char* playing;
        QNAudioVod_detaiModel model;
        bool leftAlone;
        QStringList titles;
        int ji;
    } cases[] = {
        {"same id on demand", 1, "7", programme("7", "2", 3), true, {"a", "b"}, 0},
        {"same id live", 0, "7", programme("7", "2", 3), false, {"第1集", "第2集", "第3集"}, 1},
        {"other series", 1, "5", programme("7", "2", 3), false, {"第1集", "第2集", "第3集"}, 1},
        {"series without episodes", 1, "5", programme("7", "2", 0), false, {}, 0},
        {"single recording", 1, "5", programme("7", "1", 3), false, {"节目7"}, 0},
        {"no type", 1, "5", programme("7", "", 0), false, {"节目7"}, 0},
    };
    for (const auto& c : cases) {
        // The cases start from a queue of two that plays its second entry. A handover resets the
        // index to 0, so an index still at 1 proves that nothing was touched.
        manager.flag = c.flag;
        manager.audio_id = QString::fromLatin1(c.playing);
        manager.musicArrayTemp = {item("a", "http://127.0.0.1:9/media/a.mp3"),
                                  item("b", "http://127.0.0.1:9/media/b.mp3")};
        manager.currentPageTemp = 1;
        manager.currentMusic = manager.musicArrayTemp.at(1);
        manager.isPlay = true;
        // Cleared after the preparation, so a "stop" found below comes from this handover.
        backend->calls.clear();
        // The handover writes ji into the model it is given, and the table is const, so it works
        // on a copy.
        QNAudioVod_detaiModel model = c.model;
        EXPECT_EQ(QNMusicDetailController::handOverToPlayer(model), c.leftAlone) << c.name;
        EXPECT_EQ(manager.audio_id, "7") << c.name;
        // A handover sets the flag to 1, also for the live case that began with 0.
        EXPECT_EQ(manager.flag, c.leftAlone ? c.flag : 1) << c.name;
        QStringList titles;
        for (const QNMusicModel& m : manager.musicArrayTemp)
            titles << m.channel_name.text();
        EXPECT_EQ(titles, c.titles) << c.name;
        // ji becomes 1 when episodes were queued. It stays 0 for a single recording, for an empty
        // series and when the player is left alone.
        EXPECT_EQ(model.ji, c.ji) << c.name;
        if (c.leftAlone) {
            EXPECT_EQ(manager.currentPageTemp, 1) << c.name;
            EXPECT_FALSE(backend->calls.contains("stop")) << c.name;
            continue;
        }
        // The old programme is stopped even if the new one has nothing to play. The series without
        // episodes then ends with an empty queue, index 0 and isPlay false.
        EXPECT_TRUE(backend->calls.contains("stop")) << c.name;
        EXPECT_EQ(manager.currentPageTemp, 0) << c.name;
        EXPECT_EQ(manager.isPlay, !c.titles.isEmpty()) << c.name;
        if (!c.titles.isEmpty()) {
            EXPECT_EQ(manager.contentURL(), QUrl(manager.musicArrayTemp.first().live.text())) << c.name;
        }
    }
}

TEST_F(AudioStation, ThePagerShowsTheDetailPageUnderAHiddenBarAndPlaysTheSeries)
{
    auto* pager = new QNAudioPageView2Controller;
    // The id is set before the push because the requests go out with it once the page loads.
    pager->setAudio_id(QStringLiteral("301"));
    pager->setGroup_desp(QStringLiteral("栖川夜话"));
    pager->setAudio_name(QStringLiteral("栖川夜话 城市故事"));
    shown.push(pager);
    QNMusicDetailController* detail = pager->detailPage();
    ASSERT_TRUE(detail);
    ASSERT_TRUE(testsupport::waitUntil([detail] { return detail->model() != nullptr; }));
    EXPECT_EQ(pager->title(), "音频播放");
    EXPECT_TRUE(navigation->isNavigationBarHidden());
    // group_desp is what the pager was given, carried over to the model of the detail page.
    EXPECT_EQ(detail->model()->group_desp, "栖川夜话");
    // A series opens on its episode view with the first episode current, and its 25 episodes form
    // the shared player's queue.
    EXPECT_EQ(detail->model()->type, 1);
    EXPECT_EQ(detail->model()->ji, 1);
    EXPECT_EQ(manager.musicArrayTemp.size(), 25);
    EXPECT_EQ(manager.audio_id, "301");
    EXPECT_EQ(manager.flag, 1);

    // Header 20 points down, 0.625 × W high; the table ends 44 above the bottom.
    const int H = platform::Screen::mainScreen().height();
    // 0.625 × 375 is 234.375, kept as 234 whole points. With the 20 above it the header ends at
    // 254, where the table begins.
    EXPECT_EQ(platform::ViewFrame::frame(detail->headerView()), QRectF(0, 20, 375, 234));
    const QRectF table = platform::ViewFrame::frame(detail->tableView());
    EXPECT_EQ(table.top(), 254);
    EXPECT_EQ(table.bottom(), detail->view()->height() - 44);
    // The row takes its height from the same static calculation that lays out the cell, so the two
    // have to agree or the last buttons would be cut off.
    EXPECT_EQ(detail->tableView()->rectForRowAtIndexPath({0, 0}).height(),
              QNAudioVod_detaiCell::heightWithContent(detail->model().get()));
    // The model arrives before the cell is laid out, so the buttons need a wait of their own.
    ASSERT_TRUE(testsupport::waitUntil([&] { return episodeButtons(detail).size() == 25; }));
    // The bar's count is the programme's comments; hot comments and the play count were asked for.
    QNCommentBarView* bar = pager->commBarView();
    ASSERT_TRUE(bar);
    ASSERT_TRUE(testsupport::waitUntil([bar] { return bar->getCommNumForCommentBtn() == 8; }));
    // QRect::bottom() is one less than top plus height, hence the + 1.
    EXPECT_EQ(bar->geometry().bottom() + 1, H);
    ASSERT_TRUE(testsupport::waitUntil([detail] { return detail->commentFrames().size() == 5; }));
    EXPECT_EQ(sent("audio/play", "id"), QStringList{"301"});
    // Programmes are counted with type 2, where the live channel page sends type 1.
    EXPECT_EQ(sent("audio/play", "type"), QStringList{"2"});
    // Logged out: the detail page still asks with the placeholder user, the pager does not.
    EXPECT_EQ(sent("audio/isfavorite", "audio_id"), QStringList{"301"});
    EXPECT_TRUE(pager->navigationItem()->rightBarButtonItems().isEmpty());
    testsupport::processEvents();
    testsupport::saveWidgetPicture(&shown.window, QStringLiteral("audio-detail-page"));

    // Opening the programme again leaves the player as it is.
    backend->calls.clear();
    // Index 4 serves as a mark: a second handover would set it back to 0. The id is still 301 and
    // the flag 1, so the player has to be left alone.
    manager.currentPageTemp = 4;
    auto* again = new QNAudioPageView2Controller;
    again->setAudio_id(QStringLiteral("301"));
    shown.push(again);
    // The check has to wait for the second page's own detail, since the programme is not known
    // before that.
    ASSERT_TRUE(testsupport::waitUntil([again] { return again->detailPage()->model() != nullptr; }));
    EXPECT_FALSE(backend->calls.contains("stop"));
    EXPECT_EQ(manager.currentPageTemp, 4);
}

TEST_F(AudioStation, AnEpisodeTapPlaysThatRecordingAndTheButtonsFollow)
{
    // This test needs playback time that moves by itself and a recording that really nears its
    // end, which the scripted backend does not provide.
    realPlayer();
    auto* pager = new QNAudioPageView2Controller;
    pager->setAudio_id(QStringLiteral("301"));
    shown.push(pager);
    QNMusicDetailController* detail = pager->detailPage();
    ASSERT_TRUE(testsupport::waitUntil([&] { return episodeButtons(detail).size() == 25; }));
    // Loading a real stream takes longer than a loopback answer, so the waits on the player get a
    // wider limit.
    ASSERT_TRUE(testsupport::waitUntil([&] { return manager.isPreparedToPlay(); }, 20000));
    EXPECT_TRUE(episodeButtons(detail).at(0)->isCurrent());

    // Index 3 is the fourth episode. Its button's tag and the player's index are the same number,
    // both counted from 0.
    episodeButtons(detail).at(3)->click();
    EXPECT_EQ(manager.currentPageTemp, 3);
    EXPECT_EQ(manager.contentURL(), QUrl(media("short-2.mp3")));
    // Being prepared says that the stream is loaded; a time above 0 shows in addition that it
    // plays.
    ASSERT_TRUE(
        testsupport::waitUntil([&] { return manager.isPreparedToPlay() && manager.currentPlaybackTime() > 0; }, 20000));
    const QList<QNMusicDetailBaseJiBtn*> buttons = episodeButtons(detail);
    // The whole row of buttons is checked, so exactly one may be current and the first has to have
    // lost its mark.
    for (QNMusicDetailBaseJiBtn* button : buttons)
        EXPECT_EQ(button->isCurrent(), button->tag() == 3) << button->tag();
    // The player moves on by itself near the end, and the buttons follow it.
    ASSERT_TRUE(testsupport::waitUntil([&] { return manager.currentPageTemp == 4; }, 20000));
    // The buttons follow the player's change rather than cause it, so they are awaited separately.
    // Once the fifth is marked, the fourth must no longer be.
    ASSERT_TRUE(testsupport::waitUntil([&] { return episodeButtons(detail).at(4)->isCurrent(); }));
    EXPECT_FALSE(episodeButtons(detail).at(3)->isCurrent());
}

TEST_F(AudioStation, CommentsPageFlowAndBack)
{
    // Sending a comment needs a login; without one the login page would open instead.
    logIn();
    auto* pager = new QNAudioPageView2Controller;
    pager->setAudio_id(QStringLiteral("302"));
    pager->setAudio_name(QStringLiteral("栖川夜话 海岸线"));
    shown.push(pager);
    QNCommentBarView* bar = pager->commBarView();
    // The starting count of 2 has to be on the bar before the comment is sent, so that the 3 below
    // can be put down to it.
    ASSERT_TRUE(testsupport::waitUntil([bar] { return bar->getCommNumForCommentBtn() == 2; }));
    const int H = platform::Screen::mainScreen().height();

    // Index 0 is the detail page and index 1 the comments. The navigation bar is hidden on the
    // first and shown on the second, and the title changes with them.
    pager->clickCommentBtnJumpToAllComment();
    EXPECT_EQ(pager->currentIndex(), 1);
    EXPECT_FALSE(navigation->isNavigationBarHidden());
    EXPECT_EQ(pager->title(), "全部评论");
    // 64 more on the comments page, whose content starts under the bars: the bar stays at the bottom.
    EXPECT_EQ(bar->y(), H - 45 - 64);
    // The bar's own y is 64 less because its parent starts under the bars. Mapped to the pager's
    // view it still stands 45 above the bottom, as on the detail page.
    EXPECT_EQ(bar->mapTo(pager->view(), QPoint(0, 0)).y(), H - 45);
    pager->clickCommentBtnJumpToAllComment(); // nothing on the comments page
    EXPECT_EQ(pager->currentIndex(), 1);

    // The comments have been asked for before, so the number of requests is noted here. Its growth
    // after sending shows that the list was loaded again.
    const int commentLoads = int(requestsTo("audio/comment").size());
    pager->commentHost()->composeCommentWithContent(QStringLiteral("海浪声真好听"));
    ASSERT_TRUE(testsupport::waitUntil([bar] { return bar->getCommNumForCommentBtn() == 3; }));
    EXPECT_EQ(sent("audio/send_comments", "audio_id"), QStringList{"302"});
    EXPECT_EQ(sent("audio/send_comments", "content"), QStringList{"海浪声真好听"});
    ASSERT_TRUE(testsupport::waitUntil([&] { return requestsTo("audio/comment").size() > commentLoads; }));
    testsupport::processEvents();
    testsupport::saveWidgetPicture(&shown.window, QStringLiteral("audio-pager-comments"));

    // back() on the comments page returns to the detail page and leaves the pager on the stack. A
    // second back() from there takes it off.
    pager->back();
    EXPECT_EQ(pager->currentIndex(), 0);
    EXPECT_TRUE(navigation->isNavigationBarHidden());
    EXPECT_EQ(pager->title(), "音频播放");
    EXPECT_EQ(bar->y(), H - 45);
    EXPECT_EQ(navigation->topViewController(), pager);

    // Back on the detail page leaves; the programme keeps playing.
    manager.isPlay = true;
    pager->back();
    testsupport::processEvents();
    // From here on the pager's pointer is compared as an address and not used, since the page has
    // left the stack.
    EXPECT_NE(navigation->topViewController(), pager);
    EXPECT_FALSE(navigation->isNavigationBarHidden());
    EXPECT_TRUE(manager.isPlay);
}

TEST_F(AudioStation, FavouriteMarksOfBothPagesStayInStep)
{
    logIn();
    auto* pager = new QNAudioPageView2Controller;
    pager->setAudio_id(QStringLiteral("301")); // a favourite of every new user
    shown.push(pager);
    QNMusicDetailController* detail = pager->detailPage();
    // The three bar items appear once the pager is loaded for a logged-in user; logged out there
    // are none.
    ASSERT_TRUE(testsupport::waitUntil([pager] { return pager->navigationItem()->rightBarButtonItems().size() == 3; }));
    EXPECT_TRUE(pager->isFavorite());
    // Logged in, the two pages ask for the mark separately, so the detail page's answer is awaited
    // as well before anything is toggled.
    ASSERT_TRUE(testsupport::waitUntil([detail] { return detail->isFavorite(); }));

    // Both marks change at once, before the server has answered, so they are checked without a
    // wait. The request follows and is awaited afterwards.
    pager->collectionAction(); // removed here
    EXPECT_FALSE(pager->isFavorite());
    EXPECT_FALSE(detail->isFavorite());
    // Type 1 removes a favourite and type 0, sent further down, adds it.
    ASSERT_TRUE(testsupport::waitUntil([&] { return sent("audio/edit_favorites", "type") == QStringList{"1"}; }));
    EXPECT_EQ(sent("audio/edit_favorites", "flag"), QStringList{"1"});
    EXPECT_EQ(sent("audio/edit_favorites", "ids"), QStringList{"301"});

    // Button 1 of the play view toggles the favourite from the other side, and this time the pager
    // has to follow the detail page.
    detail->musicDetailPlayView(1); // added on the detail page
    EXPECT_TRUE(detail->isFavorite());
    EXPECT_TRUE(pager->isFavorite());
    ASSERT_TRUE(testsupport::waitUntil([&] { return sent("audio/edit_favorites", "type").size() == 2; }));
    EXPECT_EQ(sent("audio/edit_favorites", "type").last(), "0");
    // A sent request does not prove the change, so the wait goes on until the server's own list
    // for the user holds 301 again.
    ASSERT_TRUE(testsupport::waitUntil([&] {
        const auto favourites = vod->favouritesOf(QStringLiteral("7"));
        return std::any_of(favourites.begin(), favourites.end(), [](const auto& f) { return f.id == "301"; });
    }));
}

TEST_F(AudioStation, APagerWithoutAnIdAsksForNothingOfItsOwn)
{
    // Logged in on purpose: with a user present, the missing id is what holds the pager's requests
    // and the comment back.
    logIn();
    auto* pager = new QNAudioPageView2Controller;
    shown.push(pager);
    // Only the detail page's own load goes out (and is refused).
    ASSERT_TRUE(testsupport::waitUntil([this] { return hints().contains("节目不存在"); }));
    EXPECT_EQ(requestsTo("audio/vod_detail").size(), 1);
    EXPECT_TRUE(requestsTo("audio/isfavorite").isEmpty());
    // No request may carry "1" as an id in place of the missing one.
    for (const standin::HttpRequest& request : station.server.requests())
        EXPECT_NE(request.form().queryItemValue("audio_id"), "1") << request.path.toStdString();
    pager->commentHost()->composeCommentWithContent(QStringLiteral("无处可发"));
    // A request sent by mistake gets the chance to go out before the list is found empty.
    testsupport::processEvents();
    EXPECT_TRUE(requestsTo("audio/send_comments").isEmpty());
    EXPECT_TRUE(platform::ClassRegistry::shared().contains(QStringLiteral("QNAudioPageView2Controller")));
}

TEST_F(AudioStation, ThePanelRisesOverTheKeyboardUnderAHalfBlackCoverOnBothPages)
{
    logIn();
    auto* pager = new QNAudioPageView2Controller;
    pager->setAudio_id(QStringLiteral("302")); // a favourite: share and favourite items show
    shown.push(pager);
    ASSERT_TRUE(testsupport::waitUntil([pager] { return pager->navigationItem()->rightBarButtonItems().size() == 3; }));
    // The manual clock takes over after the page has loaded, and from then on the animations move
    // by advance() alone.
    platform::ManualClock clock;
    platform::Clock::setCurrent(&clock);
    {
        // The inner block ends the driver's life before the global clock is reset and the clock
        // itself goes out of scope.
        testsupport::ManualAnimationDriver animations(clock);
        QNCommentHost* host = pager->commentHost();
        const double panelHeight = pager->commentView()->height();
        const double keyboard = platform::KeyboardNotifier::shared().keyboardHeight();
        // The second number is the height of the bars above the content: none on the detail page,
        // where the navigation bar is hidden, and 64 on the comments page.
        for (const auto& [page, bars] : {std::pair{0, 0}, std::pair{1, 64}}) {
            if (page == 1)
                pager->clickCommentBtnJumpToAllComment();
            pager->commBarView()->inputTextField()->becomeFirstResponder();
            // 300 completes the rise of the panel; before that the opacity and the translation
            // would be intermediate values.
            animations.advance(300);
            testsupport::processEvents();
            ASSERT_TRUE(host->cover()) << page;
            EXPECT_DOUBLE_EQ(platform::Animation::opacity(host->cover()), 0.5) << page;
            // The panel moves up by the keyboard's height and its own. On the comments page it
            // moves 64 further, because the content there starts that much lower.
            EXPECT_DOUBLE_EQ(host->panelTranslation(), -keyboard - panelHeight - bars) << page;
            // The bar items are disabled while the panel is open, so the page cannot be left or
            // shared from under the cover.
            EXPECT_FALSE(pager->navigationItem()->leftBarButtonItem()->isEnabled()) << page;
            EXPECT_FALSE(pager->navigationItem()->rightBarButtonItems().first()->isEnabled()) << page; // share
            // Ending the editing lowers the panel. After another 300 the cover is gone and the
            // back item works again, which the second pass relies on.
            platform::KeyboardNotifier::endEditing(pager->view());
            animations.advance(300);
            testsupport::processEvents();
            EXPECT_FALSE(host->cover()) << page;
            EXPECT_TRUE(pager->navigationItem()->leftBarButtonItem()->isEnabled()) << page;
        }
    }
    platform::Clock::setCurrent(nullptr);
}

TEST_F(AudioStation, ALoginOverTheDetailPageComesWithTheNavigationBar)
{
    auto* pager = new QNAudioPageView2Controller;
    pager->setAudio_id(QStringLiteral("302"));
    shown.push(pager);
    ASSERT_TRUE(testsupport::waitUntil([pager] { return pager->detailPage()->model() != nullptr; }));
    EXPECT_TRUE(navigation->isNavigationBarHidden());
    // Nobody is logged in here, so the comment is not sent and the login page is pushed over the
    // pager.
    pager->commentHost()->composeCommentWithContent(QStringLiteral("先登录"));
    testsupport::processEvents();
    ASSERT_NE(navigation->topViewController(), pager); // the login page
    // The login page needs the navigation bar, which the detail page keeps hidden, so the bar has
    // to come back with the push.
    EXPECT_FALSE(navigation->isNavigationBarHidden());
    EXPECT_TRUE(requestsTo("audio/send_comments").isEmpty());
    navigation->popViewControllerAnimated(false);
    testsupport::processEvents();
    EXPECT_EQ(navigation->topViewController(), pager);
    // The pager is still on its detail page when it reappears, so it hides the bar again.
    EXPECT_TRUE(navigation->isNavigationBarHidden());
}
