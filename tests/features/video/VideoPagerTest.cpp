// The on-demand pager and its detail page over the loopback station: page switching with the
// bar's places, the input panel over two keyboard heights on both pages, the favourite kept in
// step both ways, comments sent in and out of login, an empty id; the detail page's bars and
// their hiding on the manual clock, the coupon tip, comment praise; and a series played through
// to its end on the generated media.
#include "base/QNImageExtension.h"
#include "features/account/QNUserTool.h"
#include "features/community/QNAllCommentController.h"
#include "features/community/QNCommentBarView.h"
#include "features/community/QNCommentHost.h"
#include "features/community/QNCommentView.h"
#include "features/radio/QNVideoCouponView.h"
#include "features/video/QNVideoBottomVBar.h"
#include "features/video/QNVideoBroadDetailController.h"
#include "features/video/QNVideoBroadDetailViewController.h"
#include "features/video/QNVideoDetailCell.h"
#include "features/video/QNVideoDetailController.h"
#include "features/video/QNVideoDetailPlayBarBottom.h"
#include "features/video/QNVideoDetailPlayBarTop.h"
#include "features/video/QNVideoDetailPlayView.h"
#include "features/video/QNVideoDetailViewController.h"
#include "features/video/QNVideoPagePlayer.h"
#include "features/video/QNVideoPageViewController.h"
#include "features/video/QNVideoPlayTool.h"
#include "features/video/QNVideoTopVBar.h"
#include "platform/ActivityIndicatorView.h"
#include "platform/Animation.h"
#include "platform/BarButtonItem.h"
#include "platform/Button.h"
#include "platform/KeyboardNotifier.h"
#include "platform/Label.h"
#include "platform/MoviePlayer.h"
#include "platform/MoviePlayerView.h"
#include "platform/NavigationItem.h"
#include "platform/NotificationCenter.h"
#include "platform/PageViewController.h"
#include "platform/ShareService.h"
#include "platform/ShareSheet.h"
#include "platform/TableView.h"
#include "platform/ViewFrame.h"
#include "tests/features/community/CommunityTestSupport.h"
#include "tests/features/video/VideoTestSupport.h"
#include "tests/support/ScriptedPlayerBackend.h"
#include "tests/support/TakenAnswers.h"
#include "tools/standin/MediaStandIn.h"
#include "tools/standin/VideoApiStandIn.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

namespace {

using communitytest::Station;

// Base for the tests that run on scripted players and the manual clock. Nothing is decoded here: a
// test reports a duration or status to the backend itself and then turns the clock with advance(),
// so times are exact.
class VideoPager : public communitytest::PageTest {
protected:
    void SetUp() override
    {
        PageTest::SetUp();
        standin::VideoApiStandIn::install(station.server, *station.station);
        // The keyboard height is shared by the whole process and some tests change it. It is set
        // here and again in TearDown, so a test neither starts from another's height nor leaves
        // its own behind.
        platform::KeyboardNotifier::shared().setKeyboardHeight(216);
    }
    void TearDown() override
    {
        // Editing ends while the window is still there to be searched for the focused field, so
        // this comes before the base class's TearDown.
        platform::KeyboardNotifier::endEditing(&window.window);
        platform::KeyboardNotifier::shared().setKeyboardHeight(216);
        PageTest::TearDown();
    }
    // The id, name and group are set before the push, so the page has them by the time it is
    // shown. Name and group are the same whatever id is passed; an empty id is allowed and has its
    // own test.
    QNVideoPageViewController* openPager(const QString& id = QStringLiteral("5001"))
    {
        auto* pager = new QNVideoPageViewController;
        pager->setVideo_id(id);
        pager->setVideo_name(QStringLiteral("栖川美食地图"));
        pager->setGroup_desp(QStringLiteral("热播节目"));
        window.push(pager);
        return pager;
    }
    // Polls until the detail answer has become a model, and gives false on a timeout, so callers
    // assert on it before they dereference model(). It takes the base controller because the
    // earlier detail page is waited for in the same way.
    bool waitForModel(QNVideoDetailBaseController* page)
    {
        return testsupport::waitUntil([page] { return page->model() != nullptr; });
    }
    // The cast is unchecked. It holds for a player that was given a scripted backend, as those
    // made during this fixture's tests are; on a player with a real backend it would be undefined
    // behaviour.
    static testsupport::ScriptedPlayerBackend* backendOf(platform::MoviePlayer* player)
    {
        return static_cast<testsupport::ScriptedPlayerBackend*>(player->backend());
    }
    bool navigationBarHidden() const { return window.navigation->isNavigationBarHidden(); }

    // As a fixture member this is constructed before SetUp and destroyed after TearDown, so the
    // pages a test opens make their players within its lifetime.
    videotest::ScriptedPlayers players;
};

} // namespace

TEST_F(VideoPager, SwitchingPagesMovesTheBarAndTheNavigationBar)
{
    QNVideoPageViewController* pager = openPager();
    // Taken while the detail page shows, with the navigation bar hidden. The later places of the
    // bar are all measured against this one height.
    const int H = pager->view()->height();
    ASSERT_TRUE(testsupport::waitUntil([pager] { return pager->commBarView()->getCommNumForCommentBtn() == 8; }));
    EXPECT_TRUE(navigationBarHidden());
    EXPECT_EQ(pager->title(), "视频播放");
    EXPECT_EQ(pager->commBarView()->geometry(), QRect(0, H - 45, pager->view()->width(), 45));
    EXPECT_EQ(pager->allCommentsPage()->video_id(), "5001");
    EXPECT_EQ(pager->allCommentsPage()->detailTitle(), "栖川美食地图");
    EXPECT_EQ(pager->allCommentsPage()->detailSubTitle(), "热播节目");
    ASSERT_TRUE(waitForModel(pager->detailPage()));
    // Gives the table a turn of the event loop to lay out its rows for the new model before a cell
    // is asked for.
    testsupport::processEvents();
    // The information row shows the whole title: its cell's content takes the whole row.
    auto* info = qobject_cast<QNVideoDetailCell*>(pager->detailPage()->tableView()->cellForRowAtIndexPath({0, 0}));
    // The cast gives null both for a row without a cell and for a cell of another class, so this
    // settles that the first row is the information row.
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->contentView()->geometry(), info->rect());
    // With direct children only, label->geometry() is in the content view's own coordinates and
    // can be compared with its rect(); a label nested deeper would be measured from another
    // parent.
    for (const QLabel* label : info->contentView()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
        if (label->text() == QStringLiteral("栖川美食地图"))
            EXPECT_TRUE(info->contentView()->rect().contains(label->geometry()));
    testsupport::saveWidgetPicture(&window.window, QStringLiteral("video-detail-page"));

    pager->commBarView()->commBtn()->click();
    EXPECT_TRUE(pager->showsComments());
    EXPECT_FALSE(navigationBarHidden());
    EXPECT_EQ(pager->title(), QNUserTool::allCommentTitle());
    // The bar's y is relative to contents that now begin 64 lower, so it gives up the same 64: 64
    // + (H - 109) + 45 comes to H again.
    EXPECT_EQ(pager->commBarView()->y(), H - 45 - 64);
    EXPECT_EQ(pager->contentView()->y(), 64); // on the screen the bar still meets the bottom
    ASSERT_EQ(pager->navigationItem()->rightBarButtonItems().size(), 3);

    pager->back(); // from the comments page: back to the detail page, the pager stays
    EXPECT_FALSE(pager->showsComments());
    EXPECT_TRUE(navigationBarHidden());
    EXPECT_EQ(pager->commBarView()->y(), H - 45);
    EXPECT_EQ(window.navigation->topViewController(), pager);
    // value(0) yields null on an empty list where at(0) would assert, so a pager that shows no
    // page fails the comparison and does not end the run.
    EXPECT_EQ(pager->pageViewController()->viewControllers().value(0), pager->detailPage());
}

// Four rounds, two pages by two keyboard heights. Each opens its own pager and pops it at the end,
// so no round inherits a raised panel or a chosen page.
TEST_F(VideoPager, ThePanelRidesTheKeyboardOnBothPages)
{
    for (const bool comments : {false, true}) {
        for (const double keyboard : {216.0, 253.0}) {
            SCOPED_TRACE(testing::Message() << (comments ? "comments " : "detail ") << keyboard);
            QNVideoPageViewController* pager = openPager();
            if (comments)
                pager->clickCommentBtnJumpToAllComment();
            // Set before the field takes the focus, so the first rise of the panel already has to
            // use this height and not the 216 from SetUp.
            platform::KeyboardNotifier::shared().setKeyboardHeight(keyboard);
            pager->commBarView()->inputTextField()->becomeFirstResponder();
            // Turns the clock far enough for the rise to end; the opacity and translation below
            // are final values, not ones from the middle of the animation.
            advance(300);
            QNCommentHost* host = pager->commentHost();
            ASSERT_TRUE(host->cover());
            EXPECT_DOUBLE_EQ(platform::Animation::opacity(host->cover()), 0.5);
            // The panel's own height is read and not fixed, as it is part of both expected
            // positions below.
            const double panel = pager->commentView()->height();
            // The comments page's contents lie 64 lower, so there the panel needs another 64 of
            // travel. For a panel of height p and a keyboard of 216 that is -(216 + p) on the
            // detail page and -(280 + p) on the comments page.
            EXPECT_DOUBLE_EQ(host->panelTranslation(), -(keyboard + panel + (comments ? 64 : 0)));
            // On the screen the panel's bottom meets the keyboard's top.
            EXPECT_NEAR(pager->contentView()->y() + pager->commentView()->y() + panel,
                        platform::Screen::mainScreen().height() - keyboard, 1);
            // While the panel is up the left item and the first right item are switched off, and
            // the last right item stays usable. The left item is checked again once the panel has
            // gone.
            const QList<platform::BarButtonItem*> right = pager->navigationItem()->rightBarButtonItems();
            EXPECT_FALSE(pager->navigationItem()->leftBarButtonItem()->isEnabled());
            EXPECT_FALSE(right.first()->isEnabled());
            EXPECT_TRUE(right.last()->isEnabled());
            // A taller keyboard moves the panel with it.
            platform::KeyboardNotifier::shared().setKeyboardHeight(keyboard + 40);
            // The field is not focused again in between, so the move has to come from the height
            // change alone: 216 becomes 256, and 253 becomes 293.
            advance(300);
            EXPECT_DOUBLE_EQ(host->panelTranslation(), -(keyboard + 40 + panel + (comments ? 64 : 0)));
            platform::KeyboardNotifier::endEditing(&window.window);
            advance(300);
            EXPECT_FALSE(host->cover());
            EXPECT_TRUE(pager->navigationItem()->leftBarButtonItem()->isEnabled());
            // Popped without animation, and the events are run, so the old pager is off the stack
            // before the next round pushes its own.
            window.navigation->popViewControllerAnimated(false);
            testsupport::processEvents();
        }
    }
}

TEST_F(VideoPager, TheFavouriteStaysInStepBothWays)
{
    // Logging in comes before the pager opens. Without a login a tap on the favourite leads to the
    // login page, as the test after this one shows.
    Station::logIn();
    QNVideoPageViewController* pager = openPager();
    QNVideoDetailController* detail = pager->detailPage();
    ASSERT_TRUE(waitForModel(detail));
    // Two queries are expected because the pager and its detail page each ask for themselves. Both
    // are waited for, so that neither is still to be sent when the tapping starts.
    ASSERT_TRUE(station.waitForRequests(QStringLiteral("video/isfavorite"), 2));
    EXPECT_EQ(station.lastForm(QStringLiteral("video/isfavorite")).value("type"), "1");
    EXPECT_FALSE(pager->isFavorite());

    pager->collectionAction(); // the pager adds it
    // Both flags are read before any wait for the request, so the change must reach the two pages
    // at once, without the server's answer.
    EXPECT_TRUE(pager->isFavorite());
    EXPECT_TRUE(detail->isfavorite());
    ASSERT_TRUE(station.waitForRequests(QStringLiteral("video/edition_collect"), 1));
    communitytest::Form form = station.lastForm(QStringLiteral("video/edition_collect"));
    // In edition_collect the type "0" adds a favourite and "1" removes it, as the second half of
    // this test shows. The "1" sent with isfavorite above belongs to a different request.
    EXPECT_EQ(form.value("type"), "0");
    EXPECT_EQ(form.value("ids"), "5001");
    EXPECT_EQ(form.value("flag"), "1");

    // Raises the top bar's signal directly with index 1, the favourite button. The request that
    // follows must be a removal, which shows that the detail page took over the state set through
    // the pager.
    detail->pagePlayer()->top()->clicked(1); // the detail page removes it
    EXPECT_FALSE(detail->isfavorite());
    EXPECT_FALSE(pager->isFavorite());
    ASSERT_TRUE(station.waitForRequests(QStringLiteral("video/edition_collect"), 2));
    EXPECT_EQ(station.lastForm(QStringLiteral("video/edition_collect")).value("type"), "1");
}

TEST_F(VideoPager, BackFromTheLoginPageLeavesNothingOverThePicturesBar)
{
    QNVideoPageViewController* pager = openPager();
    QNVideoDetailController* detail = pager->detailPage();
    ASSERT_TRUE(waitForModel(detail));
    QNVideoDetailPlayBarTop* top = detail->pagePlayer()->top();
    // The star's centre is worked out in window coordinates before the login page is pushed. The
    // same point serves for the click now and for the look at what lies there afterwards.
    const QPoint star = top->button1()->mapTo(&window.window, top->button1()->rect().center());
    advance(1000); // the HUD has gone
    // The click goes to the native window and not to the button, so whatever lies on top at that
    // point receives it, as with a real pointer.
    QTest::mouseClick(window.window.windowHandle(), Qt::LeftButton, {}, star);
    // The class is checked by name through the meta-object, so this test needs no header of the
    // login page.
    ASSERT_TRUE(window.navigation->topViewController()->inherits("ZRLoginViewController"));
    EXPECT_FALSE(navigationBarHidden());

    window.navigation->popViewControllerAnimated(false); // back from the login page
    testsupport::processEvents();
    ASSERT_EQ(window.navigation->topViewController(), pager);
    EXPECT_TRUE(navigationBarHidden());
    // childAt gives the topmost visible widget at the point. A navigation bar or any other view
    // left lying over the picture would be returned in place of the star.
    EXPECT_EQ(window.window.childAt(star), top->button1());
}

TEST_F(VideoPager, AFavouriteAnswerToAQueryFromBeforeATapLeavesTheTapStanding)
{
    Station::logIn();
    QNVideoPageViewController* pager = nullptr;
    // The user taps the pager's favourite while both pages' queries are on their way; both answer
    // "not a favourite" from before the tap.
    bool tapped = false;
    // The handler holds pager by reference because it is registered while the pointer is still
    // null. openPager must have returned before the first query is served, or the tap would go
    // through null.
    station.station->action(QStringLiteral("video/isfavorite"), [&](const standin::StationApiStandIn::Call&) {
        // std::exchange hands back the old value: false at the first query, which taps, and true
        // at the second, which does not. A second tap would toggle the favourite off again and
        // hide what is tested.
        if (!std::exchange(tapped, true))
            pager->collectionAction();
        return standin::HttpResponse::json(R"({"ret": 0, "data": {"status": "0"}})");
    });
    // Made before the pager opens so that neither of the two answers can pass unseen. The test
    // waits for answers and not for requests, because it is the late answers that could overwrite
    // the tap.
    testsupport::TakenAnswers answered(QStringLiteral("video/isfavorite.json"));
    pager = openPager();
    QNVideoDetailController* detail = pager->detailPage();
    ASSERT_TRUE(answered.waitFor(2));
    EXPECT_TRUE(pager->isFavorite());
    EXPECT_TRUE(detail->isfavorite());

    detail->pagePlayer()->top()->clicked(1); // the next tap takes it away again
    // The tap inside the handler sent the first request and this one sends the second. Its type
    // "1" shows that the page still held the programme as a favourite when it was tapped.
    ASSERT_TRUE(station.waitForRequests(QStringLiteral("video/edition_collect"), 2));
    EXPECT_EQ(station.lastForm(QStringLiteral("video/edition_collect")).value("type"), "1");
    EXPECT_FALSE(pager->isFavorite());
}

TEST_F(VideoPager, SendingNeedsALoginAndRaisesTheCountWhenTaken)
{
    QNVideoPageViewController* pager = openPager();
    ASSERT_TRUE(testsupport::waitUntil([pager] { return pager->commBarView()->getCommNumForCommentBtn() == 8; }));
    pager->commentHost()->composeCommentWithContent(QStringLiteral("好看"));
    testsupport::processEvents();
    EXPECT_NE(window.navigation->topViewController(), pager); // the login page
    // Checked after the events have run, so a request sent alongside the login page would have
    // been noticed.
    EXPECT_TRUE(station.requestsTo(QStringLiteral("video/send_comments")).isEmpty());
    window.navigation->popToViewController(pager, false);

    Station::logIn();
    pager->commentHost()->composeCommentWithContent(QStringLiteral("好看"));
    ASSERT_TRUE(waitForHud(QStringLiteral("评论发送成功")));
    const communitytest::Form form = station.lastForm(QStringLiteral("video/send_comments"));
    EXPECT_EQ(form.value("video_id"), "5001");
    EXPECT_EQ(form.value("content"), "好看");
    EXPECT_EQ(form.value("type"), "1");
    // The count goes from 8 to 9 once the success hint has shown. It is the base for the refusal
    // below, which must leave it at 9.
    EXPECT_EQ(pager->commBarView()->getCommNumForCommentBtn(), 9);

    // A ret other than 0 counts as a refusal although the request itself succeeds. The hint is
    // then the page's own text and not the answer's desp, unlike comment praise, which shows the
    // desp.
    station.answer(QStringLiteral("video/send_comments"), R"({"ret":1,"desp":"内容不合法"})");
    pager->commentHost()->composeCommentWithContent(QStringLiteral("再来"));
    ASSERT_TRUE(waitForHud(QStringLiteral("评论发送失败")));
    EXPECT_EQ(pager->commBarView()->getCommNumForCommentBtn(), 9);
}

TEST_F(VideoPager, AnEmptyIdSendsNothing)
{
    // Logged in on purpose: otherwise the missing login could be what holds the requests back, and
    // the empty id would not be tested.
    Station::logIn();
    QNVideoPageViewController* pager = openPager(QString());
    pager->collectionAction();
    pager->commentHost()->composeCommentWithContent(QStringLiteral("好看"));
    // Time and events are both given a turn, so that a request sent from a timer or a queued call
    // would also show up in the checks below.
    advance(1000);
    testsupport::processEvents();
    for (const char* path : {"video/vod_detail", "video/isfavorite", "video/edition_collect", "video/send_comments"})
        EXPECT_TRUE(station.requestsTo(QString::fromLatin1(path)).isEmpty()) << path;
    EXPECT_EQ(pager->commBarView()->getCommNumForCommentBtn(), 0);
    EXPECT_FALSE(pager->isFavorite());
}

TEST_F(VideoPager, BothBarsShowTheLengthAndHideAtTheFifthTick)
{
    struct Case {
        qint64 ms;
        const char* text;
    };
    // 3725 seconds are 1 hour, 2 minutes and 5 seconds, shown as 01:02:05. 125 seconds are 2
    // minutes and 5 seconds, shown as 02:05, without an hours part.
    for (const Case& c : {Case{3725000, "01:02:05"}, Case{125000, "02:05"}}) {
        SCOPED_TRACE(c.text);
        QNVideoPageViewController* pager = openPager(QStringLiteral("5002"));
        QNVideoDetailController* detail = pager->detailPage();
        ASSERT_TRUE(waitForModel(detail));
        QNVideoPagePlayer* stage = detail->pagePlayer();
        platform::MoviePlayer* player = stage->player();
        EXPECT_TRUE(player->contentURL().toString().endsWith("/media/programme.mp4"));
        // The duration is in place before the status turns to Loaded, so whatever reacts to the
        // load already finds it. The labels are checked after the first second of the clock has
        // passed.
        backendOf(player)->reportDuration(c.ms);
        backendOf(player)->reportStatus(platform::MoviePlayerBackend::MediaStatus::Loaded);
        EXPECT_TRUE(stage->bottom()->button1()->isEnabled()); // a load-state change allows full screen
        advance(1000);
        EXPECT_EQ(stage->bottom()->label()->text(), c.text);
        EXPECT_EQ(stage->bottomVBar()->timeLabel()->text(), c.text);
        // Visible at load: hidden at the fifth tick.
        EXPECT_FALSE(stage->top()->isHidden());
        // Counted from the load: one second before the labels were read and three here make four
        // ticks with the bars still up. The next second is the fifth.
        advance(3000);
        EXPECT_FALSE(stage->top()->isHidden());
        advance(1000);
        EXPECT_TRUE(stage->top()->isHidden());
        EXPECT_TRUE(stage->bottom()->isHidden());
        // A tap while paused shows them, resumes, and they hide five ticks later.
        stage->bottom()->clicked(0); // pause
        EXPECT_FALSE(stage->isPlay());
        stage->tapAction();
        EXPECT_TRUE(stage->isPlay());
        EXPECT_EQ(player->playbackState(), platform::MoviePlayer::PlaybackState::Playing);
        EXPECT_FALSE(stage->top()->isHidden());
        // The count starts afresh at the tap: four more ticks leave the bars up and the fifth
        // hides them, whatever had been counted before.
        advance(4000);
        EXPECT_FALSE(stage->top()->isHidden());
        advance(1000);
        EXPECT_TRUE(stage->top()->isHidden());
        window.navigation->popViewControllerAnimated(false);
        testsupport::processEvents();
    }
}

TEST_F(VideoPager, TheCouponTipStandsAboveTheTouchAndOpensTheCoupon)
{
    QNVideoPageViewController* pager = openPager(QStringLiteral("5002"));
    QNVideoDetailController* detail = pager->detailPage();
    ASSERT_TRUE(waitForModel(detail));
    EXPECT_EQ(detail->model()->coupon_id, "C107");
    // This cell is in no table; it merely fills the sender argument. The tip's place follows from
    // the point that is passed with it.
    QNVideoDetailCell cell;
    detail->videoDetailCellCoupon(&cell, QPointF(120, 300));
    QNVideoCouponView* tip = detail->couponView();
    ASSERT_TRUE(tip);
    // Kept as a double so that W * 13 / 16 is not cut to a whole number. With W = 375 the tip
    // would be 365 wide and 304.6875 high.
    const double W = platform::Screen::mainScreen().width();
    // The touch at y 300 puts the tip's top 26 higher, at 274. Its x does not follow the touch at
    // 120: it keeps a margin of 5 on either side.
    EXPECT_EQ(platform::ViewFrame::frame(tip), QRectF(5, 274, W - 10, W * 13 / 16));
    // A press and a release at the same point inside the tip make up the tap that opens the coupon
    // page.
    tip->beginTouch(QPointF(10, 10));
    tip->endTouch(QPointF(10, 10));
    platform::ViewController* coupon = window.navigation->topViewController();
    ASSERT_NE(coupon, pager);
    // The coupon page's values are read as properties by name, so its class need not be known
    // here. The id must be the one in the detail model.
    EXPECT_EQ(coupon->property("coupon_id").toString(), "C107");
    EXPECT_EQ(coupon->property("up").toInt(), 1);
}

TEST_F(VideoPager, CommentPraiseReadsTheAnswersResult)
{
    Station::logIn();
    QNVideoPageViewController* pager = openPager();
    QNVideoDetailController* detail = pager->detailPage();
    ASSERT_TRUE(waitForModel(detail));
    // The comments come separately from the detail model, so they get a wait of their own before
    // one of them is praised.
    ASSERT_TRUE(testsupport::waitUntil([detail] { return detail->commentFrames().size() == 5; }));
    struct Case {
        const char* body;
        const char* hint;
    };
    for (const Case& c :
         {Case{R"({"ret":0,"desp":"点赞成功"})", "点赞成功"}, Case{R"({"ret":1,"desp":"已经赞过了"})", "已经赞过了"}}) {
        // Replaces the previous round's answer, so the same call is seen once accepted and once
        // refused. In both cases the hint must be the answer's desp.
        station.answer(QStringLiteral("video/praise"), c.body);
        detail->praiseSuccessCommentId(QStringLiteral("c1"));
        ASSERT_TRUE(waitForHud(QString::fromUtf8(c.hint)));
        EXPECT_EQ(station.lastForm(QStringLiteral("video/praise")).value("comment_id"), "c1");
        advance(3000);
    }
}

// The series on the generated media, played by real players in real time.
TEST(VideoSeries, PlaysEpisodeOneTwoThreeAndStops)
{
    // Declared first and therefore destroyed last, after the window with its pages and the other
    // player. The empty factory on the next line then puts real players in place of scripted ones.
    const videotest::ScriptedPlayers dropped; // real players here; none left behind
    platform::MoviePlayer::setDefaultBackendFactory({});
    Station station;
    standin::VideoApiStandIn::install(station.server, *station.station);
    standin::MediaStandIn::install(station.server);
    // Declared after the station, so it is destroyed before it, and the server outlives the pages
    // that use it.
    featuretest::NavigationWindow window;
    auto* pager = new QNVideoPageViewController;
    pager->setVideo_id(QStringLiteral("5001"));
    window.push(pager);
    QNVideoDetailController* detail = pager->detailPage();
    ASSERT_TRUE(testsupport::waitUntil([detail] { return detail->model() != nullptr; }));
    platform::MoviePlayer* player = detail->pagePlayer()->player();
    QStringList played;
    int ends = 0;
    // Identifies both observers for the removal at the end. Their lambdas hold locals by
    // reference, so they must not be called once this function has returned.
    QObject context;
    platform::NotificationCenter::defaultCenter().addObserver(
        platform::MoviePlayer::LoadStateDidChangeNotification, &context, [&](const platform::Notification& n) {
            const QString file = player->contentURL().fileName();
            // The load state changes more than once for one address, so a file is noted only when
            // it differs from the last one: 1, 1, 2 is kept as 1, 2. The sender check keeps the
            // other player's clip.mp4 out of the list.
            if (n.sender() == player && (played.isEmpty() || played.last() != file))
                played.append(file);
        });
    platform::NotificationCenter::defaultCenter().addObserver(platform::MoviePlayer::PlaybackDidFinishNotification,
                                                              &context, [&](const platform::Notification& n) {
                                                                  if (n.sender() == player)
                                                                      ++ends;
                                                              });
    // Another player's end moves nothing on.
    platform::MoviePlayer other;
    // It plays a file that the series also uses, and its notices go through the same centre, so
    // the page can tell the two ends apart only by the sender.
    other.setContentURL(QUrl(station.server.baseUrl().toString() + "/media/clip.mp4"));
    other.play();
    // ji is already 3 when the third episode starts, so the ends are counted as well to wait until
    // that one is over. These are real players in real time, hence the limit of a minute.
    ASSERT_TRUE(testsupport::waitUntil([&] { return detail->model()->ji == 3 && ends >= 3; }, 60000));
    EXPECT_EQ(played, (QStringList{"short-video-1.mp4", "short-video-2.mp4", "clip.mp4"}));
    EXPECT_EQ(detail->model()->ji, 3);
    platform::NotificationCenter::defaultCenter().removeObserver(&context);
}

namespace {

// The series on the generated media played by real players, the page's clock turned by the test
// and the bars used with the mouse, as a user who takes a while over each click.
class VideoSeriesByMouse : public communitytest::PageTest {
protected:
    void SetUp() override
    {
        PageTest::SetUp();
        // The fixture's member is constructed before SetUp runs, so emptying the factory here is
        // what takes effect for the players made later.
        platform::MoviePlayer::setDefaultBackendFactory({});
        standin::VideoApiStandIn::install(station.server, *station.station);
        standin::MediaStandIn::install(station.server);
        // With a login the click on the star changes the favourite at once and does not open the
        // login page over the bars.
        Station::logIn();
    }
    // A click where the widget shows, through the window as the pointer gives it.
    void click(QWidget* widget)
    {
        // A fatal assertion in a helper leaves the helper and not the test. After a failed click
        // the test goes on, and its next checks fail as well.
        ASSERT_TRUE(widget && widget->isVisible());
        // The centre is mapped to the window and the click given to the window, so a button
        // covered by another widget does not receive it.
        QTest::mouseClick(window.window.windowHandle(), Qt::LeftButton, {},
                          widget->mapTo(&window.window, widget->rect().center()));
        testsupport::processEvents();
    }
    void pointAt(QWidget* widget)
    {
        QTest::mouseMove(window.window.windowHandle(), widget->mapTo(&window.window, widget->rect().center()));
    }

    videotest::ScriptedPlayers dropped; // real players here; none left behind
};

} // namespace

TEST_F(VideoSeriesByMouse, AfterItsEndBackLeavesAndEveryBarButtonDoesWhatItShows)
{
    auto* pager = new QNVideoPageViewController;
    pager->setVideo_id(QStringLiteral("5001"));
    window.push(pager);
    QNVideoDetailController* detail = pager->detailPage();
    ASSERT_TRUE(testsupport::waitUntil([detail] { return detail->model() != nullptr; }));
    QNVideoPagePlayer* stage = detail->pagePlayer();
    platform::MoviePlayer* player = stage->player();
    int ends = 0;
    QObject context;
    // Connected to this one player, so no sender check is needed. The reason is compared so that a
    // stop or an error is not counted as an end.
    QObject::connect(player, &platform::MoviePlayer::playbackDidFinish, &context,
                     [&](platform::MoviePlayer::FinishReason r) {
                         if (r == platform::MoviePlayer::FinishReason::PlaybackEnded)
                             ++ends;
                     });
    ASSERT_TRUE(testsupport::waitUntil([&] { return detail->model()->ji == 3 && ends >= 3; }, 60000));
    // Ended: the play button shows the play symbol, in both views.
    EXPECT_EQ(player->playbackState(), platform::MoviePlayer::PlaybackState::Stopped);
    EXPECT_FALSE(stage->bottom()->button()->isSelected());
    // The vertical bar shows the same icon turned by 90 degrees, so the expected picture is made
    // by the same rotation.
    EXPECT_EQ(
        stage->bottomVBar()->playBtn()->image(),
        QNImageExtension::imageRotatedByDegrees(QNImageExtension::imageWithName(QStringLiteral("icon_bofang")), 90));

    // With the pointer elsewhere the bars hide by themselves; a click on the picture shows them.
    pointAt(detail->tableView());
    // Five ticks of one second, the same count after which the bars hid on the scripted players.
    advance(5000);
    ASSERT_TRUE(stage->top()->isHidden());
    click(stage->headView());
    ASSERT_FALSE(stage->top()->isHidden());

    // Each click comes long after the bars showed; they wait while the pointer is on them.
    advance(10000);
    // Ten seconds are twice the time that hid the bars above. Had they hidden now as well, click
    // would stop at its check for a visible widget.
    click(stage->top()->button1());
    EXPECT_TRUE(detail->isfavorite());
    EXPECT_TRUE(station.waitForRequests(QStringLiteral("video/edition_collect"), 1));

    advance(10000);
    platform::ShareService& kit = platform::ShareService::shared();
    // The share service is shared by the process, so its title is emptied first. The name found
    // afterwards must then come from this click.
    kit.setTitle(QString());
    click(stage->top()->button2());
    EXPECT_EQ(kit.title(), "栖川美食地图");
    // The sheet is closed if there is one, since it would otherwise lie over the buttons clicked
    // next.
    if (auto* sheet = window.window.findChild<platform::ShareSheet*>())
        sheet->cancelButton()->click();

    // Play plays the last episode again, and it ends as before.
    advance(10000);
    click(stage->bottom()->button());
    EXPECT_EQ(player->playbackState(), platform::MoviePlayer::PlaybackState::Playing);
    EXPECT_TRUE(stage->bottom()->button()->isSelected());
    // Three ends are already counted, so the fourth is that of the replayed episode. The button
    // going back to unselected shows that a replay ends in the same state as the series.
    ASSERT_TRUE(testsupport::waitUntil([&] { return ends >= 4; }, 60000));
    EXPECT_FALSE(stage->bottom()->button()->isSelected());

    // Full screen, and back out of it through its own bar.
    advance(10000);
    click(stage->bottom()->button1());
    advance(1000);
    EXPECT_TRUE(stage->isFul());
    // In full screen the back control of the vertical bar leads back to the page; the top bar's
    // control used below leaves the page itself.
    click(stage->topVBar()->backControl());
    advance(1000);
    EXPECT_FALSE(stage->isFul());

    advance(10000);
    click(stage->top()->control());
    // The pager is compared by address and not dereferenced, as it may already have been released
    // after leaving the stack.
    EXPECT_NE(window.navigation->topViewController(), pager);
}

TEST_F(VideoSeriesByMouse, AStreamThatCannotPlayStopsTheSpinnerAndSaysSoOnThePicture)
{
    // The address is built from the station's own base URL, so the failure comes from the local
    // server and no outside network is involved.
    const QJsonObject answer{{"ret", 0},
                             {"data",
                              QJsonObject{{"video_id", "5002"},
                                          {"video_name", "老街故事"},
                                          {"video_type", "1"},
                                          {"vod", station.server.baseUrl().toString() + "/media/missing.mp4"}}}};
    // Set before the page is pushed, because the page asks for its details as it opens and would
    // otherwise get the usual address.
    station.answer(QStringLiteral("video/vod_detail"), QJsonDocument(answer).toJson(QJsonDocument::Compact));
    auto* pager = new QNVideoPageViewController;
    pager->setVideo_id(QStringLiteral("5002"));
    window.push(pager);
    QNVideoPagePlayer* stage = pager->detailPage()->pagePlayer();
    platform::MoviePlayer* player = stage->player();
    // The message on the picture is the last sign of the failure to wait for; the spinner, the
    // playback state and the button are then read without a further wait.
    ASSERT_TRUE(testsupport::waitUntil([&] { return !player->view()->message().isEmpty(); }, 60000));
    EXPECT_EQ(player->view()->message(), platform::MoviePlayer::FailureText);
    EXPECT_FALSE(stage->loading()->isAnimating());
    EXPECT_EQ(player->playbackState(), platform::MoviePlayer::PlaybackState::Stopped);
    EXPECT_FALSE(stage->bottom()->button()->isSelected());
    testsupport::saveWidgetPicture(&window.window, QStringLiteral("video-detail-stream-failed"));
}

TEST_F(VideoPager, TheEarlierDetailPageActsWithoutALoginThroughTheSharedPlayer)
{
    auto* page = new QNVideoDetailViewController;
    page->setVideo_id(QStringLiteral("5002"));
    window.push(page);
    ASSERT_TRUE(waitForModel(page));
    ASSERT_TRUE(station.waitForRequests(QStringLiteral("video/isfavorite"), 1)); // asked for nobody too
    // Compared with what user_ID() gives while nobody is logged in, so the test does not depend on
    // what that value is.
    EXPECT_EQ(station.lastForm(QStringLiteral("video/isfavorite")).value("user_id"), QNUserTool::user_ID());
    EXPECT_EQ(page->headerView()->data(), page->model());
    // This page plays through the process-wide player of QNVideoPlayTool, whereas the pager's
    // detail page is reached through its own pagePlayer().
    EXPECT_TRUE(QNVideoPlayTool::sharedInstance()->contentURL().toString().endsWith("/media/programme.mp4"));

    page->headerView()->barTop()->clicked(1);
    EXPECT_TRUE(page->isfavorite());
    ASSERT_TRUE(station.waitForRequests(QStringLiteral("video/edition_collect"), 1));
    EXPECT_EQ(station.lastForm(QStringLiteral("video/edition_collect")).value("user_id"), QNUserTool::user_ID());
    EXPECT_EQ(window.navigation->topViewController(), page); // no login page
    // A change elsewhere: the next tap sends the opposite.
    platform::NotificationCenter::defaultCenter().post(QNVideoDetailBaseController::Notification, QVariant("0"));
    // The first tap had made the programme a favourite and the posted "0" says it no longer is. So
    // this tap must add it again, with type "0"; a page that ignored the notice would send "1".
    page->headerView()->barTop()->clicked(1);
    ASSERT_TRUE(station.waitForRequests(QStringLiteral("video/edition_collect"), 2));
    EXPECT_EQ(station.lastForm(QStringLiteral("video/edition_collect")).value("type"), "0");

    // Index 0 of the top bar has to stop the player explicitly: it sits in the shared slot and
    // does not end with the page.
    page->headerView()->barTop()->clicked(0);
    EXPECT_EQ(QNVideoPlayTool::sharedInstance()->playbackState(), platform::MoviePlayer::PlaybackState::Stopped);
}

TEST_F(VideoPager, TheEarlierLiveChannelPageMarksTheProgrammeOnAirAndSharesWithoutALogin)
{
    // The statuses come both as strings and as a number, and just one of them is 1, so the
    // conversion is tried on both forms.
    const QJsonObject data{
        {"program_name", "午间新闻"},
        {"live", "http://127.0.0.1:9/live/tv1/playlist.m3u8"},
        {"program_list",
         QJsonArray{QJsonObject{{"name", "早间"}, {"status", "0"}}, QJsonObject{{"name", "午间"}, {"status", "1"}},
                    QJsonObject{{"name", "晚间"}, {"status", 2}}}}};
    const QNVideoDetailModel model = QNVideoBroadDetailViewController::detailOfLive(data);
    ASSERT_EQ(model.programArray.size(), 3);
    // Only the programme with status 1 is marked as on air; "0" and the number 2 are not.
    EXPECT_EQ((QList<bool>{model.programArray.at(0).isPlaying, model.programArray.at(1).isPlaying,
                           model.programArray.at(2).isPlaying}),
              (QList<bool>{false, true, false}));
    EXPECT_EQ(model.type, 0);

    auto* page = new QNVideoBroadDetailViewController;
    page->setChannel_id(QStringLiteral("201"));
    window.push(page);
    // Asked right after the push, while the model is still null, so the row count must not depend
    // on the model.
    EXPECT_EQ(page->tableView()->numberOfRowsInSection(0), 1); // before the answer too
    ASSERT_TRUE(testsupport::waitUntil([page] { return page->model() != nullptr; }));
    // button1 is the favourite button on the on-demand page; for a live channel it is hidden.
    EXPECT_TRUE(page->headerView()->barTop()->button1()->isHidden());
    page->videoDetailPlayView(2);
    EXPECT_EQ(window.navigation->topViewController(), page); // no login page
}

TEST_F(VideoPager, TheSecondEarlierLiveChannelPageShowsTheInformationBlockAndTheProgrammes)
{
    auto* page = new QNVideoBroadDetailController;
    page->setChannel_id(QStringLiteral("201"));
    window.push(page);
    // liveModel() is an optional, so its value may be used below only after this wait has
    // succeeded.
    ASSERT_TRUE(testsupport::waitUntil([page] { return page->liveModel().has_value(); }));
    ASSERT_TRUE(page->centerView());
    EXPECT_TRUE(page->centerView()->findChild<QWidget*>("couponButton")); // the sample channel has one
    // Here each programme has a row of its own, while the other live page showed a single row in
    // this section.
    EXPECT_EQ(page->tableView()->numberOfRowsInSection(0), page->liveModel()->program_list.size());
    // QRect::bottom() is the last row of pixels inside the block (top + height - 1), so one more
    // is where the table must begin, with neither a gap nor an overlap.
    EXPECT_EQ(page->tableView()->y(), page->centerView()->geometry().bottom() + 1);
    EXPECT_EQ(page->headerView()->type(), 1);
    page->videoDetailPlayView(2); // share without a login
    EXPECT_EQ(window.navigation->topViewController(), page);
}
