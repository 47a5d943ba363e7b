// The live channel page over a loopback station: how opening it starts the player, which
// requests the player's notices cause, what the answers show, the answers it drops, and its
// layout; and the programme rows.
#include "features/radio/QNMusicBroadController.h"
#include "base/QNHUD.h"
#include "features/account/QNUserTool.h"
#include "features/radio/QNAudioLive_detailCell.h"
#include "features/radio/QNMusicBase2Button.h"
#include "features/radio/QNMusicBigWidget.h"
#include "platform/ClassRegistry.h"
#include "platform/HairlineView.h"
#include "platform/NavigationController.h"
#include "platform/ProgressHUD.h"
#include "platform/ShareService.h"
#include "platform/ShareSheet.h"
#include "platform/TableView.h"
#include "platform/UserDefaults.h"
#include "platform/ViewController.h"
#include "platform/Window.h"
#include "tests/features/radio/RadioTestSupport.h"
#include "tests/support/TakenAnswers.h"
#include "tests/support/TestHelpers.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using radiotest::RadioStation;

namespace {

// A details answer for a channel with programmes of the given statuses.
standin::HttpResponse detailsAnswer(const QString& channelId, const QStringList& statuses, const QJsonValue& plays = {},
                                    const QString& couponId = {})
{
    // The hour is 6 + i, padded to two digits: the first programme is at "06:00" and the fifth at
    // "10:00". Names carry the index, so a row can be traced back to its status.
    QJsonArray programmes;
    for (qsizetype i = 0; i < statuses.size(); ++i)
        programmes.append(QJsonObject{{"time", QStringLiteral("%1:00").arg(6 + i, 2, 10, QLatin1Char('0'))},
                                      {"name", QStringLiteral("节目%1").arg(i)},
                                      {"status", statuses.at(i)}});
    QJsonObject data{{"channel_id", channelId},
                     {"program_name", QStringLiteral("节目")},
                     {"coupon_id", couponId},
                     {"program_list", programmes}};
    // An undefined value leaves the key out of the answer, while null is written as JSON null. The
    // default argument {} is null, so by default the key is there without a number.
    if (!plays.isUndefined())
        data.insert("plays", plays);
    return standin::HttpResponse::json(QJsonDocument(QJsonObject{{"ret", 0}, {"data", data}}).toJson());
}

} // namespace

// Keeps a real window with a navigation stack around the page, because the tests look for hints
// and sheets in the window and for pages pushed on the stack.
class LivePage : public RadioStation {
protected:
    void SetUp() override
    {
        RadioStation::SetUp();
        // The page reads the stored network status as it opens and shows a hint for cellular or
        // none; "wifi" keeps such hints out of the other tests.
        platform::UserDefaults::standardUserDefaults().setObject(QStringLiteral("wifi"),
                                                                 QStringLiteral("platform/networkStatus"));
        loadChannels();
        window = std::make_unique<platform::Window>();
        // A plain controller sits at the bottom of the stack, so the page under test can be
        // popped. The window takes the stack as its root, and `navigation` is just a borrowed
        // pointer.
        navigation = new platform::NavigationController(new platform::ViewController);
        window->setRootViewController(navigation);
        window->makeKeyAndVisible();
    }
    void TearDown() override
    {
        // The stack leaves the window first, then the window goes, and pending events run while
        // the station and the manager still stand; the base class takes those down last.
        window->setRootViewController(nullptr);
        window.reset();
        testsupport::processEvents();
        platform::UserDefaults::standardUserDefaults().removeObjectForKey(QStringLiteral("platform/networkStatus"));
        RadioStation::TearDown();
    }
    QNMusicBroadController* open()
    {
        // The navigation stack takes the page over, so the returned pointer is good until the page
        // is popped.
        auto* page = new QNMusicBroadController;
        navigation->pushViewController(page, false);
        // Asking for the view makes sure it is loaded when open() returns; callers read the
        // player's calls right afterwards, without waiting.
        page->view();
        return page;
    }
    int detailRequests() const { return int(requestsTo(QStringLiteral("audio/live_detail")).size()); }
    bool waitForDetails(int count)
    {
        // The count is the total since the test began, not since the last call. The wait accepts
        // "at least", and the second check then fails if there were more requests than expected.
        return testsupport::waitUntil([&] { return detailRequests() >= count; }) && detailRequests() == count;
    }
    QString lastChannelAsked() const
    {
        // last() needs a non-empty list, so call this after a wait that has seen a request.
        return requestsTo(QStringLiteral("audio/live_detail"))
            .last()
            .form()
            .queryItemValue(QStringLiteral("channel_id"));
    }

    std::unique_ptr<platform::Window> window;
    platform::NavigationController* navigation = nullptr;
};

// The cases run on one manager in this order, and each one starts from what the previous one left;
// `before` adds what is missing.
TEST_F(LivePage, OpeningStartsTheLiveChannelByModeAndPreparedState)
{
    struct Case {
        const char* name;
        std::function<void()> before;
        QStringList calls;
    };
    const Case cases[] = {
        {"not prepared: the current item's address",
         [] {},
         {"source http://127.0.0.1:9/live/live1/playlist.m3u8", "play"}},
        {"prepared and paused: resumed",
         [&] {
             // After these three steps the stream is loaded and paused. Opening the page must then
             // give a bare "play"; a new "source" would load the stream from the start.
             manager.playUrl();
             loaded();
             manager.pause();
         },
         {"play"}},
        {"on demand: stopped, the current live channel again",
         [&] {
             // On-demand mode with an mp3 as the current item, while the live list stands on index
             // 1. Opening has to leave the mp3 and take the second live channel, hence live2.
             manager.currentPage = 1;
             manager.flag = 1;
             manager.currentMusic =
                 radiotest::channelItem({}, QStringLiteral("一"), QStringLiteral("http://127.0.0.1:9/1.mp3"));
             manager.playUrl();
         },
         {"stop", "source http://127.0.0.1:9/live/live2/playlist.m3u8", "play"}},
    };
    int requests = 0;
    for (const Case& c : cases) {
        c.before();
        // The preparation has used the player as well; its calls are dropped so that those of the
        // opening remain.
        backend->calls.clear();
        QNMusicBroadController* page = open();
        EXPECT_EQ(backend->calls, c.calls) << c.name;
        EXPECT_EQ(manager.flag, 0) << c.name;
        EXPECT_TRUE(manager.isPlay) << c.name;
        // The total grows by exactly one per opening. Playing in `before` adds none, because no
        // page is there to hear the notice.
        ASSERT_TRUE(waitForDetails(++requests)) << c.name << ": one details request, from the player's notice";
        EXPECT_EQ(lastChannelAsked(), manager.currentMusic->channel_id.text()) << c.name;
        // The page has to go before the next case: left on the stack, it would hear the player's
        // notices too and send requests of its own.
        navigation->popViewControllerAnimated(false);
        testsupport::processEvents();
        Q_UNUSED(page);
    }
}

// Follows the number of details requests through pause, resume, next and previous. The page sends
// them when the player reports that it plays, not when a button is pressed.
TEST_F(LivePage, ThePlayersNoticesBringTheDetailsOfTheChannelThatSounds)
{
    QNMusicBroadController* page = open();
    ASSERT_TRUE(waitForDetails(1));
    // The count above shows that the request has arrived; the labels are filled by the answer, so
    // the model's channel id is awaited before they are read.
    ASSERT_TRUE(testsupport::waitUntil([&] { return page->model().channel_id.text() == QLatin1String("101"); }));
    EXPECT_EQ(page->playsBtn()->title(), QStringLiteral("共有12873人收听"));
    EXPECT_FALSE(page->couponBtn()->isHidden());
    EXPECT_EQ(page->tableView()->numberOfRowsInSection(0), 10);

    // The argument picks the button: 0 goes to the previous channel, 1 pauses or resumes, 2 goes
    // to the next.
    page->clicked(1); // pause: nothing asked
    testsupport::processEvents();
    EXPECT_EQ(detailRequests(), 1);
    page->clicked(1); // resume: asked again
    ASSERT_TRUE(waitForDetails(2));
    page->clicked(2); // next channel
    ASSERT_TRUE(waitForDetails(3));
    EXPECT_EQ(lastChannelAsked(), QStringLiteral("102"));
    ASSERT_TRUE(testsupport::waitUntil([&] { return page->model().channel_id.text() == QLatin1String("102"); }));
    EXPECT_TRUE(page->couponBtn()->isHidden()) << "a channel without a coupon";
    page->clicked(0);
    ASSERT_TRUE(waitForDetails(4));
    EXPECT_EQ(lastChannelAsked(), QStringLiteral("101"));
    // The coupon button was hidden for channel 102, so its return shows that each answer sets it
    // anew in both directions.
    ASSERT_TRUE(testsupport::waitUntil([&] { return !page->couponBtn()->isHidden(); })) << "a coupon again";
}

// After one good answer, two kinds of failure must leave model and rows as they are. The hint is
// the station's own message for a refusal and a fixed text for a broken connection.
TEST_F(LivePage, RefusalsAndFailuresKeepTheShownChannelAndSayWhy)
{
    QNMusicBroadController* page = open();
    ASSERT_TRUE(testsupport::waitUntil([&] { return page->model().channel_id.text() == QLatin1String("101"); }));
    struct Case {
        const char* name;
        standin::HttpResponse answer;
        const char* hint;
    };
    standin::HttpResponse dropped;
    dropped.dropConnection = true;
    const Case cases[] = {
        {"refused", standin::StationApiStandIn::refused(QStringLiteral("频道维护中")), "频道维护中"},
        {"transport", dropped, "网络不给力!"},
    };
    for (const Case& c : cases) {
        api->action(QStringLiteral("audio/live_detail"),
                    [&c](const standin::StationApiStandIn::Call&) { return c.answer; });
        // Asks again directly, without the player, so the current channel stays the same and the
        // failed answer is the one thing that can change the page.
        page->reloadDataSource();
        ASSERT_TRUE(testsupport::waitUntil([&] { return hintTexts(window.get()).contains(QString::fromUtf8(c.hint)); }))
            << c.name << hintTexts(window.get()).join(',').toStdString();
        EXPECT_EQ(page->model().channel_id.text(), QStringLiteral("101")) << c.name;
        EXPECT_EQ(page->tableView()->numberOfRowsInSection(0), 10) << c.name;
    }
}

// Answers can overtake each other: the one for 101 is held back for 300 ms while the one for 102
// comes at once, so the older request ends last.
TEST_F(LivePage, AnAnswerForAChannelNoLongerCurrentOrAGonePageIsDropped)
{
    // The first channel's details come late; the second's at once.
    api->action(QStringLiteral("audio/live_detail"), [](const standin::StationApiStandIn::Call& call) {
        const QString id = call.field(QStringLiteral("channel_id"));
        standin::HttpResponse answer = detailsAnswer(id, {QStringLiteral("0")}, QStringLiteral("7"));
        if (id == QLatin1String("101"))
            answer.delayMs = 300;
        return answer;
    });
    // Set up before the page opens, so that its first request is counted. Without it a test could
    // not tell "dropped" from "not arrived yet", as a dropped answer leaves no trace on the page.
    testsupport::TakenAnswers answers(QStringLiteral("live_detail.json"));
    QNMusicBroadController* page = open();
    ASSERT_TRUE(waitForDetails(1));
    // Changes the channel while the answer for 101 is still on its way, which leaves two requests
    // open at once.
    manager.next();
    ASSERT_TRUE(testsupport::waitUntil([&] { return page->model().channel_id.text() == QLatin1String("102"); }));
    ASSERT_TRUE(answers.waitFor(2)) << "the late answer arrives";
    // Both answers are in by now. Taking them in order of arrival would show 101 here; the page
    // compares with the current channel instead.
    EXPECT_EQ(page->model().channel_id.text(), QStringLiteral("102"));
    EXPECT_FALSE(QNHUD::HUD(page)->isShowing()) << "the current answer took its HUD down";

    // A page that has gone drops its answer.
    manager.previous();
    // The answer for 101 again needs 300 ms, so the page is gone before it comes. Nothing is
    // checked on the page afterwards; the point is that handling the third answer does not touch
    // it.
    navigation->popViewControllerAnimated(false);
    testsupport::processEvents();
    ASSERT_TRUE(answers.waitFor(3));
}

// Proves that requests were not sent without waiting for silence: a later item with an id must
// bring the first request of each kind.
TEST_F(LivePage, WithoutAChannelIdNothingIsAsked)
{
    // An on-demand item: it has a name and an address but no channel id. List and current item are
    // set by hand, as they have to agree.
    manager.musicArray = {
        radiotest::channelItem({}, QStringLiteral("第一集"), QStringLiteral("http://127.0.0.1:9/1.mp3"))};
    manager.currentMusic = manager.musicArray.first();
    QNMusicBroadController* page = open();
    // A request puts up a HUD on the page, so a missing HUD shows at once that none was begun.
    EXPECT_EQ(QNHUD::HUD(page), nullptr) << "no details asked";
    page->playCount();
    EXPECT_TRUE(page->couponBtn()->isHidden());
    EXPECT_EQ(page->tableView()->numberOfRowsInSection(0), 0);
    // Then an item with a channel: its requests are the first the station sees.
    manager.musicArray = {radiotest::channelItem(QStringLiteral("103"), QStringLiteral("c"),
                                                 QStringLiteral("http://127.0.0.1:9/c.m3u8"))};
    manager.one(0);
    page->playCount();
    // Exactly one request of each kind, both for 103. Had the item without an id sent something,
    // the counts would be 2.
    ASSERT_TRUE(testsupport::waitUntil(
        [&] { return detailRequests() == 1 && requestsTo(QStringLiteral("audio/play")).size() == 1; }));
    EXPECT_EQ(lastChannelAsked(), QStringLiteral("103"));
}

// The counter is called directly here; its request has to carry the id of the manager's current
// channel.
TEST_F(LivePage, ThePlayCounterNamesTheCurrentChannel)
{
    QNMusicBroadController* page = open();
    page->playCount();
    ASSERT_TRUE(testsupport::waitUntil([&] { return !requestsTo(QStringLiteral("audio/play")).isEmpty(); }));
    const QUrlQuery form = requestsTo(QStringLiteral("audio/play")).first().form();
    EXPECT_EQ(form.queryItemValue(QStringLiteral("id")), QStringLiteral("101"));
    EXPECT_EQ(form.queryItemValue(QStringLiteral("type")), QStringLiteral("1"));
}

// The table scrolls so that the programme on air has the one before it above. If it is in the
// first row there is none before it, and the table stays where it is.
TEST_F(LivePage, TheProgrammeOnAirFromTheSecondRowOnPutsTheRowBeforeItOnTop)
{
    // The handler reads this list by reference at the time of the request, so setting it before a
    // reload is enough. It starts empty, and the opening's own answer therefore has no rows.
    QStringList statuses;
    api->action(QStringLiteral("audio/live_detail"), [&statuses](const standin::StationApiStandIn::Call& call) {
        return detailsAnswer(call.field(QStringLiteral("channel_id")), statuses);
    });
    // Seventeen more rows make the table long enough to scroll to the wanted row; a short table
    // could not bring it to the top.
    const QStringList zeros(17, QStringLiteral("0"));
    struct Case {
        QStringList statuses;
        int topRow; // -1: no scroll
    };
    // The expected row is the index of the first "1" minus one: 1 gives 0, 2 gives 1 even with
    // another "1" behind it, and 5 gives 4. Index 0 gives no scroll.
    const Case cases[] = {
        {QStringList{"0", "1", "0"} + zeros, 0},
        {QStringList{"1", "0", "0"} + zeros, -1},
        {QStringList{"0", "0", "1", "1"} + zeros, 1},
        {QStringList{"0", "0", "0", "0", "0", "1"} + zeros, 4},
    };
    QNMusicBroadController* page = open();
    platform::TableView* table = page->tableView();
    ASSERT_TRUE(waitForDetails(1));
    // Lets a movement left from the opening die down, for at most a second, since it would shift
    // the offsets set below. The result is not checked because this is just a pause.
    testsupport::waitUntil([&] { return !table->isDecelerating(); }, 1000);
    for (const Case& c : cases) {
        statuses = c.statuses;
        // A known starting point: without a scroll the offset must still be 200 at the end.
        table->setContentOffset(QPointF(0, 200));
        const int asked = detailRequests();
        page->reloadDataSource();
        ASSERT_TRUE(waitForDetails(asked + 1));
        ASSERT_TRUE(testsupport::waitUntil([&] { return table->numberOfRowsInSection(0) == c.statuses.size(); }));
        // The wanted row stops 10 points below the table's upper edge, so the offset is the row's
        // top less 10.
        const double expected = c.topRow < 0 ? 200 : table->rectForRowAtIndexPath({0, c.topRow}).top() - 10;
        // The scroll may be animated, so the offset is polled for up to three seconds and may be
        // off by less than half a point.
        EXPECT_TRUE(testsupport::waitUntil([&] { return std::abs(table->contentOffset().y() - expected) < 0.5; }, 3000))
            << c.statuses.join(',').toStdString() << " offset " << table->contentOffset().y() << " expected "
            << expected;
    }
}

// Null and a missing key must both read as 0 listeners, and an empty coupon id must hide the
// button just as a null one does.
TEST_F(LivePage, ListenerCountCouponAndEmptyModel)
{
    struct Case {
        QJsonValue plays;
        QString couponId;
        const char* title;
        bool couponShown;
    };
    const Case cases[] = {
        {QStringLiteral("42"), QStringLiteral("C1"), "共有42人收听", true},
        {QJsonValue(QJsonValue::Null), QString(), "共有0人收听", false},
        {QJsonValue(QJsonValue::Undefined), QStringLiteral(""), "共有0人收听", false},
    };
    // The handler captures this pointer by reference; pointing it at another case changes the next
    // answer without registering a new handler.
    const Case* current = &cases[0];
    api->action(QStringLiteral("audio/live_detail"), [&current](const standin::StationApiStandIn::Call& call) {
        return detailsAnswer(call.field(QStringLiteral("channel_id")), {QStringLiteral("0")}, current->plays,
                             current->couponId);
    });
    QNMusicBroadController* page = open();
    EXPECT_TRUE(page->couponBtn()->isHidden()) << "hidden before any answer";
    EXPECT_TRUE(page->playsBtn()->title().isEmpty());
    // The opening's answer has to be in before the loop starts, or it could fill the cleared title
    // and pass for the answer of the first case.
    ASSERT_TRUE(testsupport::waitUntil([&] { return !page->playsBtn()->title().isEmpty(); }))
        << "the opening's own answer";
    for (const Case& c : cases) {
        current = &c;
        // Two cases expect the same text, so the old title is wiped: a filled title then proves
        // that the new answer was shown.
        page->playsBtn()->setTitle({});
        page->reloadDataSource();
        ASSERT_TRUE(testsupport::waitUntil([&] { return !page->playsBtn()->title().isEmpty(); }));
        EXPECT_EQ(page->playsBtn()->title(), QString::fromUtf8(c.title));
        EXPECT_EQ(!page->couponBtn()->isHidden(), c.couponShown) << c.title;
    }
}

// Fixes the layout for a 375 × 667 page and the footer's gap for two widths.
TEST_F(LivePage, StackFooterAndCentreButtonByScreenWidth)
{
    // Both gaps fit (width - 175) / 4: 145 / 4 = 36.25 and 200 / 4 = 50.
    for (const auto& [width, gap] : {std::pair{320, 36.25}, {375, 50.0}}) {
        setScreenWidth(width);
        EXPECT_DOUBLE_EQ(QNMusicBroadController::footerGap(), gap);
    }
    setScreenWidth(375);
    QNMusicBroadController* page = open();
    QWidget* root = page->view();
    root->resize(375, 667);
    testsupport::processEvents();
    // The four parts stack without a gap down to the page's end: 64 + 120 = 184, + 44 = 228, + 369
    // = 597, + 70 = 667. The table takes what the fixed heights leave.
    EXPECT_EQ(page->widget()->geometry(), QRect(0, 64, 375, 120));
    EXPECT_EQ(page->headerView()->geometry(), QRect(0, 184, 375, 44));
    EXPECT_EQ(page->tableView()->geometry(), QRect(0, 228, 375, 369));
    EXPECT_EQ(page->footerView()->geometry(), QRect(0, 597, 375, 70));
    // With a gap of 50 the footer reads: left button 50 to 100, centre 150 to 230, right from 280.
    EXPECT_EQ(page->leftBtn()->geometry(), QRect(50, 10, 50, 50));
    EXPECT_EQ(page->rightBtn()->geometry(), QRect(280, 10, 50, 50));
    // The centre button stands 10 points above the strip, on the page so nothing clips it.
    EXPECT_EQ(page->centerBtn()->geometry(), QRect(150, 587, 80, 80));
    EXPECT_EQ(page->centerBtn()->parentWidget(), root);
    // The two fill the strip with a margin of 10 on either side: 10 + 290 = 300, 5 between them,
    // then 305 + 60 = 365.
    EXPECT_EQ(page->playsBtn()->geometry(), QRect(10, 5, 290, 34));
    EXPECT_EQ(page->couponBtn()->geometry(), QRect(305, 5, 60, 34));
    // Both strips' separators are half-point hairlines.
    for (const auto& [strip, frame] : {std::pair{page->headerView(), QRectF(10, 43.5, 355, 0.5)},
                                       {page->footerView(), QRectF(10, 0, 355, 0.5)}}) {
        const QList<platform::HairlineView*> lines = strip->findChildren<platform::HairlineView*>();
        ASSERT_EQ(lines.size(), 1);
        // frame() keeps the fraction, 43.5 + 0.5 = 44 being the strip's lower edge, while a
        // widget's geometry has whole numbers. The widget is therefore 1 high although the line is
        // half a point.
        EXPECT_EQ(lines.first()->frame(), frame);
        EXPECT_EQ(lines.first()->geometry().height(), 1);
    }
    EXPECT_EQ(page->title(), QStringLiteral("音频播放"));
    ASSERT_TRUE(testsupport::waitUntil([&] { return page->tableView()->numberOfRowsInSection(0) == 10; }));
    testsupport::processEvents();
    testsupport::saveWidgetPicture(window.get(), QStringLiteral("radio-live-page"));
}

// The status is stored before the page opens, since it is read then. The hint is already up when
// open() returns, so there is no wait.
TEST_F(LivePage, CellularAndMissingNetworksAreHinted)
{
    for (const auto& [kind, hint] : {std::pair{"cellular", "您现在使用的是3G网络"}, {"none", "没有网络"}}) {
        platform::UserDefaults::standardUserDefaults().setObject(QString::fromLatin1(kind),
                                                                 QStringLiteral("platform/networkStatus"));
        open();
        EXPECT_TRUE(hintTexts(window.get()).contains(QString::fromUtf8(hint))) << kind;
        navigation->popViewControllerAnimated(false);
    }
}

TEST_F(LivePage, SharingNeedsAUserAndSharesTheProgrammeOnAir)
{
    QNMusicBroadController* page = open();
    ASSERT_TRUE(testsupport::waitUntil([&] { return page->model().channel_id.text() == QLatin1String("101"); }));
    platform::ShareService& kit = platform::ShareService::shared();
    // A marker: if it is still there after the tap, the share service was not touched.
    kit.setTitle(QStringLiteral("untouched"));
    page->shareButton()->click();
    // The login page is recognised by its class name, so the test needs no header of the account
    // feature.
    EXPECT_TRUE(navigation->topViewController()->inherits("ZRLoginViewController"))
        << "logged out: the login page, nothing shared";
    EXPECT_EQ(kit.title(), QStringLiteral("untouched"));
    // Back to the live page, which is still on the stack, for the second tap with a user logged
    // in.
    navigation->popViewControllerAnimated(false);

    stationtest::StationFixture::logIn(7, QStringLiteral("secret"));
    page->shareButton()->click();
    // The title is that of the programme on air and has replaced the marker. Text and address are
    // checked by their beginning, as more may follow the share address.
    EXPECT_EQ(kit.title(), QStringLiteral("新闻早高峰"));
    const platform::ShareContent shared = kit.content(platform::ShareTarget::Qzone);
    EXPECT_TRUE(shared.text.startsWith(QStringLiteral("我正通过@无线栖川 手机客户端观看《新闻早高峰》")
                                       + QNUserTool::shareUrl()))
        << shared.text.toStdString();
    EXPECT_TRUE(shared.url.startsWith(QNUserTool::shareUrl()));
    auto* sheet = window->findChild<platform::ShareSheet*>();
    ASSERT_NE(sheet, nullptr);
    // Closes the sheet before the window is torn down; logging out then keeps the user from
    // reaching later tests.
    sheet->cancelButton()->click();
    stationtest::StationFixture::logOut();
}

// Pages are opened by class name, so a missing registration would not show when compiling. The
// page is created but its view is not asked for, which is why no station is needed.
TEST(QNMusicBroadController, IsRegisteredForThePagesThatOpenIt)
{
    std::unique_ptr<platform::ViewController> page(
        platform::ClassRegistry::shared().create(QStringLiteral("QNMusicBroadController")));
    EXPECT_NE(qobject_cast<QNMusicBroadController*>(page.get()), nullptr);
}

// --- Programme rows ------------------------------------------------------------------------

TEST(QNAudioLive_detailCell, HeightsAndHighlightFollowTheProgramme)
{
    // There is no fixture here to set a screen, so the size comes from the environment. It has to
    // be set before the first height is asked for, because the width decides where a name wraps,
    // and it is removed at the end for later tests.
    qputenv("CITYMEDIA_SCREEN_SIZE", "375x667");
    QNAudioProgramListModel shortOne;
    shortOne.time = QStringLiteral("06:00");
    shortOne.name = QStringLiteral("晨光");
    // One line of text gives the smallest row: a label of 24 with 8 above and below makes 40.
    EXPECT_EQ(QNAudioLive_detailCell::heightWithContent(shortOne), 40);
    QNAudioProgramListModel longOne = shortOne;
    // Sixty wide characters cannot fit in one line of the name label, so the row has to grow.
    longOne.name = QString(60, QChar(0x8282));
    EXPECT_GT(QNAudioLive_detailCell::heightWithContent(longOne), 60);

    QNAudioLive_detailCell cell;
    cell.resize(375, 40);
    EXPECT_TRUE(cell.timeLabel()->text().isEmpty()) << "without a programme nothing is laid out";
    // Status is read as a truth value, in digits or in words. The cases alternate, so each one
    // also has to undo the highlight of the one before.
    for (const auto& [status, lit] : {std::pair{"1", true}, {"0", false}, {"yes", true}, {"no", false}}) {
        QNAudioProgramListModel programme = shortOne;
        programme.status = QString::fromLatin1(status);
        cell.setModel(programme);
        EXPECT_EQ(cell.isHighlighted(), lit) << status;
        EXPECT_EQ(cell.mark()->isHighlighted(), lit) << status;
    }
    EXPECT_EQ(cell.timeLabel()->geometry(), QRect(20, 8, 50, 24));
    // The line runs through the full height of the row, 0 to 40, so that the lines of neighbouring
    // rows meet.
    EXPECT_EQ(cell.timeline()->geometry(), QRect(90, 0, 1, 40));
    EXPECT_EQ(cell.nameLabel()->geometry(), QRect(111, 8, 245, 24));
    EXPECT_EQ(cell.mark()->geometry().size(), QSize(9, 9));
    qunsetenv("CITYMEDIA_SCREEN_SIZE");
}

// Follows one coupon id from the station's answer through the button and the tip to the page that
// shows the coupon.
TEST_F(LivePage, TheCouponButtonOpensTheTipAndTheTipTheCoupon)
{
    api->action(QStringLiteral("audio/live_detail"), [](const standin::StationApiStandIn::Call& call) {
        return detailsAnswer(call.field(QStringLiteral("channel_id")), {QStringLiteral("0")}, QStringLiteral("7"),
                             QStringLiteral("C105"));
    });
    QNMusicBroadController* page = open();
    // The button stays hidden until an answer with a coupon id has come; clicking earlier would
    // have no coupon to open.
    ASSERT_TRUE(testsupport::waitUntil([&] { return !page->couponBtn()->isHidden(); }));
    page->couponBtn()->click();
    ASSERT_TRUE(page->couponView());
    EXPECT_TRUE(page->couponView()->isVisible());
    page->clickedCouponTip();
    // The opened page is read through its Qt property, so its type need not be known here. The id
    // has to be the one from the answer.
    EXPECT_EQ(navigation->topViewController()->property("coupon_id").toString(), QStringLiteral("C105"));
}
