// The video home over the loopback station and platform: the four requests strictly in turn,
// the sections in the rows with the search row second, the failures of each step, the advert
// banner, where the tiles lead, and leaving the page while a short video plays.
#include "features/video/QNVidelShortView.h"
#include "features/video/QNVideoBroadDetail2Controller.h"
#include "features/video/QNVideoHomeCell2.h"
#include "features/video/QNVideoHomeViewController.h"
#include "features/video/QNVideoLiveListController.h"
#include "platform/Button.h"
#include "platform/ClassRegistry.h"
#include "platform/CollectionView.h"
#include "platform/CollectionViewDelegate.h"
#include "platform/Control.h"
#include "platform/MoviePlayer.h"
#include "platform/ProgressHUD.h"
#include "platform/Storyboard.h"
#include "platform/TableView.h"
#include "platform/ViewTag.h"
#include "services/station/QNVideoBroadcast_recomModel.h"
#include "tests/features/FeatureStandIn.h"
#include "tests/services/station/support/StationTestSupport.h"
#include "tests/support/TestHelpers.h"
#include "tools/standin/VideoApiStandIn.h"

#include <gtest/gtest.h>

using standin::HttpRequest;
using standin::HttpResponse;

namespace {

// Fails at the HTTP level with a body that is not JSON, unlike the refusals below, which arrive as
// JSON with a non-zero ret. The tests use both kinds because the page treats them differently.
HttpResponse failed()
{
    return HttpResponse::text("busy", 503);
}

// The members are destroyed in reverse order, so the window goes before the two servers its pages
// talk to. page is a plain pointer that is only good while the page is on the navigation stack;
// after a pop to the root it must not be used until it is set again.
class VideoHome : public ::testing::Test {
protected:
    void SetUp() override
    {
        api = standin::StationApiStandIn::install(station.server, station.keys);
        standin::VideoApiStandIn::install(station.server, *api);
    }
    // The short-video player and its play button are static and shared by the tiles, so without
    // this a playing video would carry over into the next test.
    void TearDown() override { QNVidelShortView::reset(); }

    // Opens the home and waits for the end of its chain (the category request's answer).
    QNVideoHomeViewController* open()
    {
        // The page is stored before the push because route handlers read it through this while the
        // chain runs. A test that opens the home a second time has to clear the recorded requests
        // first, or the wait below is met at once by the old category request.
        page = new QNVideoHomeViewController;
        window.push(page);
        EXPECT_TRUE(testsupport::waitUntil(
            [this] { return !station.server.requestsTo(QStringLiteral("/api/video/category.json")).isEmpty(); }));
        // The wait above ends when the server has received the category request, not when the page
        // has its answer, so the event loop runs a little longer for the answer to be handled.
        testsupport::runEventLoop(100);
        return page;
    }

    // Keeps the order of arrival and any repeats, so comparing the result with ChainPaths checks
    // the order and also that no step was sent twice. Requests outside /api/ are left out.
    QStringList chain() const
    {
        QStringList paths;
        for (const HttpRequest& request : station.server.requests()) {
            if (request.path.startsWith(QLatin1String("/api/")))
                paths << request.path;
        }
        return paths;
    }

    // The types in the order of the sections: 0 is live, 1 an on-demand group, 2 short videos and
    // 3 the categories.
    QList<int> sectionTypes() const
    {
        QList<int> types;
        for (const auto& group : page->dataArray())
            types << group->type;
        return types;
    }

    // Only HUDs that are showing in text mode count, so a progress indicator or a hint already
    // hidden does not appear here.
    QStringList hints() const
    {
        QStringList texts;
        for (auto* hud : window.window.findChildren<platform::ProgressHUD*>()) {
            if (hud->isShowing() && hud->mode() == platform::ProgressHUD::Mode::Text)
                texts << hud->labelText();
        }
        return texts;
    }

    // A height the page leaves unset comes back as -1, which cannot be mistaken for the real
    // height 0 of the empty row.
    double rowHeight(int row) const
    {
        return page->heightForRowAtIndexPath(page->tableView(), platform::IndexPath{0, row}).value_or(-1);
    }

    // The section cell of a row, as the table makes it.
    QNVideoHomeCell2* cellOfRow(int row)
    {
        // Asks the page directly and gives null for a row whose cell is of another class. With
        // sections present, row 0 is section 0, row 1 is the search row, and a later row n is
        // section n - 1, so row 5 is section 4.
        return qobject_cast<QNVideoHomeCell2*>(
            page->cellForRowAtIndexPath(page->tableView(), platform::IndexPath{0, row}));
    }

    stationtest::StationFixture station;
    standin::StationApiStandIn* api = nullptr;
    featuretest::StandInServers platform;
    featuretest::NavigationWindow window;
    QNVideoHomeViewController* page = nullptr;
};

// The index is the step number used in the case names below, and the order is the order the page
// has to keep.
const QStringList ChainPaths = {"/api/video/broadcast_recom.json", "/api/video/vod_recom.json", "/api/video/short.json",
                                "/api/video/category.json"};

} // namespace

TEST_F(VideoHome, FourRequestsInTurnFillTheRowsWithTheSearchRowSecond)
{
    // Each answer waits a little, so overlapping requests would show in the order received.
    station.server.route(ChainPaths[0], [](const HttpRequest& request) {
        EXPECT_EQ(request.path, ChainPaths[0]);
        HttpResponse answer =
            HttpResponse::json(standin::StandInApis::sampleData("station/video/broadcast_recom.json"));
        answer.delayMs = 100;
        return answer;
    });
    // The next step starts only once the answer before has been handled.
    station.server.route(ChainPaths[1], [this](const HttpRequest&) {
        // The request for step 1 may only arrive when the live section from step 0 is already in
        // place, hence exactly one section here.
        EXPECT_EQ(page->dataArray().size(), 1);
        return HttpResponse::json(standin::StandInApis::sampleData("station/video/vod_recom.json"));
    });
    open();
    EXPECT_EQ(chain(), ChainPaths);
    EXPECT_EQ(station.server.requestsTo(ChainPaths[3]).first().form().queryItemValue("is_all"), "1");
    EXPECT_EQ(page->title(), "视频");

    // Live, two on-demand groups, one short-video group, the categories.
    EXPECT_EQ(sectionTypes(), (QList<int>{0, 1, 1, 2, 3}));
    const auto live = page->dataArray().first();
    ASSERT_EQ(live->childs.size(), 3);
    // An entry without a channel id is the one that opens the list of live channels when tapped;
    // entry 2 opens channel 202 itself.
    EXPECT_EQ(live->child<QNVideoBroadcast_recomModel>(0)->channel_id, "");
    EXPECT_EQ(live->child<QNVideoBroadcast_recomModel>(2)->channel_id, "202"); // a number in the answer
    EXPECT_EQ(live->child<QNVideoBroadcast_recomModel>(2)->index, 2);
    EXPECT_EQ(page->dataArray().last()->childs.size(), 6); // five categories and ". . ."

    // Five sections and the search row make six rows.
    EXPECT_EQ(page->numberOfRowsInSection(page->tableView(), 0), 6);
    EXPECT_EQ(page->sectionIndexOfRow(0), 0);
    // The search row belongs to no section, which is reported as -1.
    EXPECT_EQ(page->sectionIndexOfRow(1), -1);
    EXPECT_EQ(page->sectionIndexOfRow(2), 1);
    EXPECT_EQ(page->sectionIndexOfRow(5), 4);
    EXPECT_EQ(rowHeight(1), QNVideoHomeViewController::SearchRowHeight);
    EXPECT_EQ(rowHeight(0), QNVideoHomeCell2::heightWithContent(page->dataArray().at(0).get()));

    // The adverts of the video business type.
    const QList<HttpRequest> adverts = platform.requestsTo(QStringLiteral("/exter.shtml"));
    // The adverts are asked of the platform server, outside the chain, so waiting for the category
    // request says nothing about them and their list gets its own wait below.
    ASSERT_FALSE(adverts.isEmpty());
    EXPECT_EQ(adverts.last().query.queryItemValue("serviceType"), "1007");
    EXPECT_EQ(adverts.last().query.queryItemValue("adv_busiType"), "3");
    EXPECT_TRUE(testsupport::waitUntil([this] { return page->bannersAdvsList().size() == 2; }));
    EXPECT_TRUE(hints().isEmpty());
    // The picture once the HUD has gone.
    testsupport::waitUntil([this] {
        // The result of this wait is not checked: a HUD that stays visible spoils only the saved
        // picture, not the test.
        const auto huds = window.window.findChildren<platform::ProgressHUD*>();
        return std::none_of(huds.begin(), huds.end(), [](QWidget* hud) { return hud->isVisible(); });
    });
    testsupport::saveWidgetPicture(&window.window, QStringLiteral("video-home"));
}

// Each case opens a new page in the same window and checks that a failing step costs only its own
// section while the later requests still go out.
TEST_F(VideoHome, FailuresOfEachStep)
{
    // types lists the sections that must remain. An empty hint means that no text hint may be
    // showing, and an empty categoryAnswer leaves the normal category route in place.
    struct Case {
        const char* name;
        QStringList failing; // paths that fail
        QByteArray categoryAnswer;
        QList<int> types;
        QString hint;
    };
    // The network hint is expected only when the four steps fail together; with step 0 alone
    // failing, the live section is missing without a word. A refused category request shows the
    // text of its desp, while the refusals of steps 1 and 2 carry no desp and show nothing.
    const Case cases[] = {
        {"all fail", ChainPaths, {}, {}, "网络不给力!"},
        {"step 0 fails", {ChainPaths[0]}, {}, {1, 1, 2, 3}, {}},
        {"step 3 refused", {}, R"({"ret": 1, "desp": "分类维护中"})", {0, 1, 1, 2}, "分类维护中"},
        {"steps 1 and 2 refused", {}, {}, {0, 3}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // open() waits for a category request and chain() reads the whole record, so the requests
        // of the case before must be gone.
        station.server.clearRequests();
        for (auto* hud : window.window.findChildren<platform::ProgressHUD*>())
            hud->hide(false); // the hints of the case before
        // Puts back the routes that the case before replaced. It has to come before the failing
        // routes below, or it would overwrite them.
        standin::VideoApiStandIn::install(station.server, *api);
        for (const QString& path : c.failing)
            station.server.route(path, [](const HttpRequest&) { return failed(); });
        if (!c.categoryAnswer.isEmpty()) {
            const QByteArray body = c.categoryAnswer;
            station.server.route(ChainPaths[3], [body](const HttpRequest&) { return HttpResponse::json(body); });
        }
        // These routes are chosen by the name of the case, so the text here and in the table must
        // stay the same.
        if (QByteArray(c.name) == "steps 1 and 2 refused") {
            for (const QString& path : {ChainPaths[1], ChainPaths[2]})
                station.server.route(path, [](const HttpRequest&) { return HttpResponse::json(R"({"ret": 2})"); });
        }
        open();
        // The four requests go out in order in each case, even when the first one fails.
        EXPECT_EQ(chain(), ChainPaths);
        EXPECT_EQ(sectionTypes(), c.types);
        if (c.hint.isEmpty())
            EXPECT_TRUE(hints().isEmpty()) << hints().join(',').toStdString();
        else
            EXPECT_TRUE(testsupport::waitUntil([&] { return hints().contains(c.hint); }));
        if (c.types.isEmpty()) {
            // One empty row of height 0 under the banner, no search row.
            EXPECT_EQ(page->numberOfRowsInSection(page->tableView(), 0), 1);
            EXPECT_EQ(rowHeight(0), 0);
        } else if (c.types.first() == 1) {
            // Without a live section the first on-demand group moves up to row 0, but the search
            // row stays second.
            EXPECT_EQ(cellOfRow(0)->data()->type, 1); // the first on-demand group, the search row after it
            EXPECT_EQ(rowHeight(1), QNVideoHomeViewController::SearchRowHeight);
        }
        // Takes the page off the stack and lets its deferred deletion run, so the next case starts
        // from the root with no old page still answering.
        window.navigation->popToRootViewControllerAnimated(false);
        testsupport::processEvents();
    }
}

// open() cannot be used here because it waits for the category request, which must never be sent.
TEST_F(VideoHome, AnswersForAClosedPageEndTheChain)
{
    station.server.route(ChainPaths[0], [](const HttpRequest&) {
        HttpResponse answer =
            HttpResponse::json(standin::StandInApis::sampleData("station/video/broadcast_recom.json"));
        answer.delayMs = 200;
        return answer;
    });
    page = new QNVideoHomeViewController;
    window.push(page);
    // The request has now reached the server, but its answer is held back for 200 ms, so the page
    // is closed between the two.
    ASSERT_TRUE(testsupport::waitUntil([this] { return chain().size() == 1; }));
    window.navigation->popToRootViewControllerAnimated(false); // the page goes with the next event loop
    // Twice the delay of the answer, so it has arrived and a second request would have been
    // recorded by now.
    testsupport::runEventLoop(400);
    EXPECT_EQ(chain(), QStringList{ChainPaths[0]});
}

TEST_F(VideoHome, TilesAndBannerLeadToTheirPages)
{
    open();
    auto pushed = [this] { return window.navigation->topViewController(); };
    // Pops to the home and not to the root, so page and the cells taken from it can be used again
    // for the next tap.
    auto back = [this] {
        window.navigation->popToViewController(page, false);
        testsupport::processEvents();
    };

    QNVideoHomeCell2* live = cellOfRow(0);
    // Tiles carry their index as view tag. findChildren also looks inside the tiles, so the parent
    // is compared to leave out a nested control with the same tag. Touching down and up at one
    // point is a tap; false means there was no such tile, and the caller's ASSERT stops the test.
    auto tapTile = [](QNVideoHomeCell2* cell, int index) {
        for (platform::Control* tile : cell->contentView()->findChildren<platform::Control*>()) {
            if (platform::ViewTag::tag(tile) == index && tile->parentWidget() == cell->contentView()) {
                tile->beginTouch(QPointF(2, 2));
                tile->endTouch(QPointF(2, 2));
                return true;
            }
        }
        return false;
    };
    ASSERT_TRUE(tapTile(live, 0));
    EXPECT_TRUE(qobject_cast<QNVideoLiveListController*>(pushed()));
    back();
    ASSERT_TRUE(tapTile(live, 2));
    auto* channel = qobject_cast<QNVideoBroadDetail2Controller*>(pushed());
    ASSERT_TRUE(channel);
    EXPECT_EQ(channel->channel_id(), "202");
    back();

    // Row 2 is section 1, the first on-demand group, as the search row takes row 1.
    QNVideoHomeCell2* vod = cellOfRow(2);
    ASSERT_TRUE(tapTile(vod, 2));
    // The pushed page is read through its Qt properties by name, so the test does not need its
    // class.
    EXPECT_EQ(pushed()->property("video_id").toString(), "5003");
    EXPECT_EQ(pushed()->property("video_name").toString(), "海湾纪录");
    EXPECT_EQ(pushed()->property("group_desp").toString(), "热播节目");
    back();
    vod->clickedMore();
    EXPECT_EQ(pushed()->title(), "热播节目");
    EXPECT_EQ(pushed()->property("videoType").toString(), "11");
    back();

    // Six tiles: indexes 0 to 4 are categories, and 5 is the added ". . ." entry that opens the
    // page with the categories.
    QNVideoHomeCell2* categories = cellOfRow(5);
    ASSERT_TRUE(tapTile(categories, 5));
    EXPECT_STREQ(pushed()->metaObject()->className(), "QNVidelCategoryCollectionViewController");
    EXPECT_FALSE(pushed()->property("isAudio").toBool());
    back();
    ASSERT_TRUE(tapTile(categories, 1));
    EXPECT_EQ(pushed()->title(), "综艺");
    EXPECT_EQ(pushed()->property("videoType").toString(), "32");
    back();

    page->search();
    EXPECT_NE(pushed(), page);
    back();
    page->collectList(); // logged out: the login page
    EXPECT_NE(pushed(), page);
    back();

    // Adverts: only an http or https address opens; an empty one or an index outside does nothing.
    ASSERT_TRUE(testsupport::waitUntil([this] { return page->bannersAdvsList().size() == 2; }));
    // Advert 1 has the empty address; 7 and -1 lie outside the list of two. One check after the
    // three calls is enough, since a page pushed by any of them would be on top.
    page->bannerScrollViewDidSelectedAtIndex(page->bannersScrollView(), 1);
    page->bannerScrollViewDidSelectedAtIndex(page->bannersScrollView(), 7);
    page->bannerScrollViewDidSelectedAtIndex(page->bannersScrollView(), -1);
    EXPECT_EQ(pushed(), page);
    page->bannerScrollViewDidSelectedAtIndex(page->bannersScrollView(), 0);
    EXPECT_EQ(pushed()->title(), "栖川电视周年晚会");
    EXPECT_TRUE(pushed()->property("webPageURLString").toString().endsWith("/standin/pages/video-advert.html"));
}

TEST_F(VideoHome, LeavingStopsTheInlineShortVideo)
{
    open();
    // Row 4 is section 3, the short-video group, which the type check confirms.
    QNVideoHomeCell2* shorts = cellOfRow(4);
    ASSERT_EQ(shorts->data()->type, 2);
    QNVidelShortView* tile = shorts->findChild<QNVidelShortView*>();
    ASSERT_TRUE(tile);
    tile->clicked();
    EXPECT_EQ(tile->playState(), 1);
    ASSERT_TRUE(QNVidelShortView::hasSharedMoviePlayController());
    // There is one play button for the tiles, and it is moved into the tile that plays.
    EXPECT_EQ(QNVidelShortView::sharedPlayButton()->parentWidget(), tile);

    // Any page pushed over the home has to release the player. The button must also leave the
    // tile, because a Qt parent deletes its children and the shared button would go with it.
    window.push(new platform::ViewController);
    EXPECT_FALSE(QNVidelShortView::hasSharedMoviePlayController());
    EXPECT_EQ(QNVidelShortView::sharedPlayButton()->parentWidget(), nullptr);
}

TEST_F(VideoHome, OnlyWebAddressesOfAdvertsOpen)
{
    // Replaces the advert answer before the home opens, since opening it is what asks for the
    // adverts.
    platform.platform.route(QByteArray("GET"), QStringLiteral("/exter.shtml"), [](const HttpRequest&) {
        return HttpResponse::json(R"json({"status":"0","desc":"成功","advs":[
            {"adv_id":"1","title":"本地文件","url_iOS":"file:///etc/passwd","imgUrl":"upload/adv/1.jpg"},
            {"adv_id":"2","title":"脚本","url_iOS":"javascript:alert(1)","imgUrl":"upload/adv/2.jpg"},
            {"adv_id":"3","title":"安全","url_iOS":"https://127.0.0.1:9/page.html","imgUrl":"upload/adv/3.jpg"}]})json");
    });
    open();
    // The three adverts stay in the banner list whatever their address; the scheme is only looked
    // at when one is tapped.
    ASSERT_TRUE(testsupport::waitUntil([this] { return page->bannersAdvsList().size() == 3; }));
    page->bannerScrollViewDidSelectedAtIndex(page->bannersScrollView(), 0);
    page->bannerScrollViewDidSelectedAtIndex(page->bannersScrollView(), 1);
    EXPECT_EQ(window.navigation->topViewController(), page);
    page->bannerScrollViewDidSelectedAtIndex(page->bannersScrollView(), 2);
    // The title is there right after the tap, before the event loop runs again, so the address
    // does not have to load.
    EXPECT_EQ(window.navigation->topViewController()->title(), "安全");
}

// Starts from the storyboard and not from the fixture above, to check that the tile is really
// connected to the video home.
TEST(VideoHomeEntry, TheDiscoveryTabOpensTheVideoHomeFromItsWatchTvTile)
{
    stationtest::StationFixture station;
    std::shared_ptr<platform::Storyboard> board = platform::Storyboard::storyboardWithName(QStringLiteral("Discovery"));
    ASSERT_TRUE(board);
    platform::Window window;
    auto* navigation = qobject_cast<platform::NavigationController*>(board->instantiateInitialViewController());
    ASSERT_TRUE(navigation);
    window.setRootViewController(navigation);
    window.makeKeyAndVisible();
    testsupport::processEvents();
    platform::ViewController* discovery = navigation->topViewController();
    auto* tiles = dynamic_cast<platform::CollectionViewDelegate*>(discovery);
    auto* grid = discovery->view()->findChild<platform::CollectionView*>();
    ASSERT_TRUE(tiles && grid);
    // Calls the delegate directly with section 2, item 2, so the grid need not have laid out that
    // tile.
    tiles->didSelectItemAtIndexPath(grid, {2, 2}); // "看电视"
    testsupport::processEvents();
    auto* home = qobject_cast<QNVideoHomeViewController*>(navigation->topViewController());
    ASSERT_TRUE(home);
    EXPECT_TRUE(home->hidesBottomBarWhenPushed());
    EXPECT_EQ(home->title(), "视频");
    // The window is a local that was made key above, so the application lets go of it before it is
    // destroyed.
    platform::Application::shared().setKeyWindow(nullptr);
}
