// The audio home over the loopback station and platform: the header by screen width and pull,
// the two row requests in a chain, the pull-down to the live page, the pinned small bar and
// where every row and button leads.
#include "app/QNDiscoverTableViewController.h"
#include "base/QNSearchBar.h"
#include "features/audio/QNAudioHomeCell2.h"
#include "features/audio/QNAudioHomeViewController.h"
#include "features/audio/QNAudioSearch_vodController.h"
#include "features/radio/QNAudioPlayBtn.h"
#include "features/radio/QNMusicBigWidget.h"
#include "features/radio/QNMusicBroadController.h"
#include "features/radio/QNMusicManager.h"
#include "features/video/QNMediaAdvertBanner.h"
#include "platform/CollectionView.h"
#include "platform/CollectionViewDelegate.h"
#include "platform/ProgressHUD.h"
#include "platform/Storyboard.h"
#include "platform/TableView.h"
#include "platform/TextField.h"
#include "platform/ViewFrame.h"
#include "platform/ViewTag.h"
#include "services/platformserver/ZRAppData.h"
#include "services/station/QNVidelCategoryModel.h"
#include "tests/features/FeatureStandIn.h"
#include "tests/services/station/support/StationTestSupport.h"
#include "tests/support/TestHelpers.h"
#include "tools/standin/AudioApiStandIn.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

using standin::HttpRequest;
using standin::HttpResponse;

namespace {

// The two steps of the chain in their order: the programme groups are asked for first, the
// categories only after that answer was accepted.
const QString RecomPath = QStringLiteral("/api/audio/vod_recom.json");
const QString CategoryPath = QStringLiteral("/api/audio/category.json");

// Runs the home against two sets of local servers, one for the station and one for the platform's
// adverts. The servers are declared before the window, so they are destroyed after it and still
// exist while its pages go.
class AudioHome : public ::testing::Test {
protected:
    void SetUp() override
    {
        api = standin::StationApiStandIn::install(station.server, station.keys);
        standin::AudioApiStandIn::install(station.server, *api);
        // The manager is one object for the whole process. A second list left by another test
        // would let a pull open the live page where this test expects none.
        QNMusicManager::sharedManager().musicArrayTemp.clear();
    }
    void TearDown() override
    {
        QNMusicManager::sharedManager().musicArrayTemp.clear();
        QNMusicManager::sharedManager().stop();
    }

    // Opens the home and waits until its chain has ended (the last request answered).
    QNAudioHomeViewController* open(const QString& lastPath = CategoryPath)
    {
        // Each call makes a new page and points the member at it, so the helpers below work on the
        // page opened last.
        page = new QNAudioHomeViewController;
        window.push(page);
        // Requests from an earlier open in the same test count as well, so the chain test clears
        // them before it reopens. With the default path this waits for the second step; a chain
        // that ends early must be given the path of the first.
        EXPECT_TRUE(testsupport::waitUntil([&] { return !station.server.requestsTo(lastPath).isEmpty(); }));
        // The server has recorded the request by now, but the answer may still be on its way. This
        // gives the page time to take it in.
        testsupport::runEventLoop(100);
        return page;
    }
    // The texts of the plain message HUDs on show. Spinners and icon HUDs are left out by their
    // mode.
    QStringList hints() const
    {
        QStringList texts;
        for (auto* hud : window.window.findChildren<platform::ProgressHUD*>()) {
            if (hud->isShowing() && hud->mode() == platform::ProgressHUD::Mode::Text)
                texts << hud->labelText();
        }
        return texts;
    }
    // Asks the page for the cell directly, so the row need not be scrolled into view. The result
    // is null if the row is built from another cell class.
    QNAudioHomeCell2* cellOfRow(int row)
    {
        return qobject_cast<QNAudioHomeCell2*>(
            page->cellForRowAtIndexPath(page->tableView(), platform::IndexPath{0, row}));
    }
    // A scroll event at the offset (the table tells its delegate).
    void scrollTo(double y) { page->tableView()->setContentOffset(QPointF(0, y)); }
    platform::ViewController* top() const { return window.navigation->topViewController(); }

    stationtest::StationFixture station;
    standin::StationApiStandIn* api = nullptr;
    featuretest::StandInServers platform;
    featuretest::NavigationWindow window;
    QNAudioHomeViewController* page = nullptr;
    // The width that tests start with. The header test sets others for the length of one loop
    // pass.
    testsupport::ScreenWidth screen{375};
};

} // namespace

TEST_F(AudioHome, HeaderHeightsByScreenWidthAndPull)
{
    struct Case {
        int screen;
        int holder;
        double banner;
    };
    // The banner is half the screen width. For 375 that is 187.5, which the scroll view's frame
    // keeps, while the holder, a widget with whole pixels, is cut to 187. The even widths 320 and
    // 414 give the same number for both.
    for (const Case& c : {Case{320, 160, 160}, Case{375, 187, 187.5}, Case{414, 207, 207}}) {
        testsupport::ScreenWidth width(c.screen);
        open();
        EXPECT_EQ(page->bannerView()->height(), c.holder) << c.screen;
        EXPECT_DOUBLE_EQ(platform::ViewFrame::frame(page->bannersScrollView()).height(), c.banner) << c.screen;
        QNMusicBigWidget* dial = QNAudioHomeViewController::sharedDial();
        ASSERT_TRUE(dial);
        // The dial sits directly under the holder, 120 high over the full width. The total below
        // adds a gap of 16, the search bar's 44 and 2 at the end: for 375 that is 187 + 182 = 369.
        EXPECT_EQ(dial->geometry(), QRect(0, c.holder, c.screen, 120));
        EXPECT_EQ(page->tableHeaderView()->height(), c.holder + 120 + 16 + 44 + 2);
        EXPECT_EQ(page->searchBar()->geometry(), QRect(0, c.holder + 136, c.screen, 44));
        EXPECT_FALSE(page->tableHeaderView()->findChild<QNAudioPlayBtn*>());

        // A pull shows the indicator; the banner holder and the dial survive every build.
        QWidget* holder = page->bannerView();
        // A pull of 30 adds the indicator's 30 and a gap of 16, so the header for 375 grows from
        // 369 to 415. The indicator takes the place at holder + 136 where the search bar was.
        page->headerViewBy(30);
        EXPECT_EQ(page->tableHeaderView()->height(), c.holder + 120 + 16 + 44 + 2 + 30 + 16);
        auto* indicator = page->tableHeaderView()->findChild<QNAudioPlayBtn*>();
        ASSERT_TRUE(indicator);
        EXPECT_EQ(indicator->geometry(), QRect(0, c.holder + 136, c.screen, 30));
        EXPECT_EQ(page->bannerView(), holder);
        // The dial is shared through a static accessor, so a rebuild has to put the same widget
        // back under the header instead of making a second one.
        EXPECT_EQ(QNAudioHomeViewController::sharedDial(), dial);
        EXPECT_EQ(dial->parentWidget(), page->tableHeaderView());
        // The page leaves the window, and the event loop gets a turn for its deferred work, before
        // the next pass changes the width.
        window.navigation->popToRootViewControllerAnimated(false);
        testsupport::processEvents();
    }
}

TEST_F(AudioHome, RowsComeFromTheChainAndAFailedFirstStepEndsIt)
{
    open();
    // Two programme groups, then the categories with the "more" tile.
    ASSERT_EQ(page->dataArray().size(), 3);
    EXPECT_EQ(page->dataArray().at(0)->type, 0);
    EXPECT_EQ(page->dataArray().at(0)->group_name, "精品推荐");
    EXPECT_EQ(page->dataArray().at(0)->childs.size(), 8);
    const auto categories = page->dataArray().at(2);
    EXPECT_EQ(categories->type, 3);
    ASSERT_EQ(categories->childs.size(), standin::AudioApiStandIn::HomeCategoryCount + 1);
    // The children count from 0, so the index equal to the number of categories is the one extra
    // tile at the end.
    EXPECT_TRUE(categories->child<QNVidelCategoryModel>(standin::AudioApiStandIn::HomeCategoryCount)->isMore);
    // The first step sends no form fields, the second sends is_all = 3.
    EXPECT_TRUE(station.server.requestsTo(RecomPath).first().form().isEmpty());
    EXPECT_EQ(station.server.requestsTo(CategoryPath).first().form().queryItemValue("is_all"), "3");
    EXPECT_EQ(page->numberOfRowsInSection(page->tableView(), 0), 3);
    EXPECT_EQ(page->heightForRowAtIndexPath(page->tableView(), {0, 2}),
              QNAudioHomeCell2::heightWithContent(categories.get()));
    // The adverts of the audio business type.
    const QList<HttpRequest> adverts = platform.requestsTo(QStringLiteral("/exter.shtml"));
    // The adverts come from the platform server, not the station, and carry their parameters in
    // the query instead of a form.
    ASSERT_FALSE(adverts.isEmpty());
    EXPECT_EQ(adverts.last().query.queryItemValue("os_tpe"), "2");
    EXPECT_EQ(adverts.last().query.queryItemValue("adv_busiType"), "2");
    EXPECT_TRUE(testsupport::waitUntil([this] { return page->bannersAdvsList().size() == 3; }));
    // The result is dropped on purpose: the wait merely keeps HUDs out of the saved picture, and
    // running into the timeout does not fail the test.
    testsupport::waitUntil([this] {
        const auto huds = window.window.findChildren<platform::ProgressHUD*>();
        return std::none_of(huds.begin(), huds.end(), [](QWidget* hud) { return hud->isVisible(); });
    });
    testsupport::saveWidgetPicture(&window.window, QStringLiteral("audio-home"));
    window.navigation->popToRootViewControllerAnimated(false);
    testsupport::processEvents();

    struct Case {
        const char* name;
        QByteArray recom; // empty: the request fails
        QByteArray category;
        QList<int> types;
        QString hint;
        bool categoryAsked;
    };
    // A refusal in the first step shows the station's own text, and a failed request shows the
    // general network hint; both leave the list empty. A refusal in the second step keeps the two
    // groups already received. The third case also mixes text and number ids and still expects a
    // child for each category.
    const Case cases[] = {
        {"first refused", R"({"ret": 1, "desp": "节目维护中"})", {}, {}, "节目维护中", false},
        {"first failed", {}, {}, {}, "网络不给力!", false},
        {"no groups, three categories",
         R"({"ret": 0, "data": {"vod_group": []}})",
         R"({"ret": 0, "data": {"category_list": [{"category_id": "41"}, {"category_id": "42"}, {"category_id": 43}]}})",
         {3},
         {},
         true},
        {"second refused", {}, R"({"ret": 2, "desp": "分类维护中"})", {0, 0}, "分类维护中", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this, open() would find the former case's requests and return too early, and the
        // check that no categories were asked for would see old ones.
        station.server.clearRequests();
        // Hides what the former case left on screen, so that a hint found below belongs to this
        // one.
        for (auto* hud : window.window.findChildren<platform::ProgressHUD*>())
            hud->hide(false);
        standin::AudioApiStandIn::install(station.server, *api);
        const QByteArray recom = c.recom;
        const bool recomFails = recom.isEmpty() && QByteArray(c.name) == "first failed";
        if (recomFails)
            station.server.route(RecomPath, [](const HttpRequest&) { return HttpResponse::text("busy", 503); });
        else if (!recom.isEmpty())
            station.server.route(RecomPath, [recom](const HttpRequest&) { return HttpResponse::json(recom); });
        const QByteArray category = c.category;
        if (!category.isEmpty())
            station.server.route(CategoryPath, [category](const HttpRequest&) { return HttpResponse::json(category); });
        // Waits for the last request the case should make. Waiting for the categories in a chain
        // that ends early would run into the timeout.
        open(c.categoryAsked ? CategoryPath : RecomPath);
        // Leaves time for a category request that should not come, so the check for its absence
        // below means something.
        testsupport::runEventLoop(100);
        QList<int> types;
        for (const auto& group : page->dataArray())
            types << group->type;
        EXPECT_EQ(types, c.types);
        EXPECT_EQ(station.server.requestsTo(CategoryPath).isEmpty(), !c.categoryAsked);
        if (!c.hint.isEmpty()) {
            EXPECT_TRUE(testsupport::waitUntil([&] { return hints().contains(c.hint); }));
        }
        if (c.types == QList<int>{3}) {
            const auto row = page->dataArray().first();
            // Three categories plus the "more" tile, which takes the index after the last
            // category, 3.
            ASSERT_EQ(row->childs.size(), 4);
            EXPECT_TRUE(row->child<QNVidelCategoryModel>(3)->isMore);
            EXPECT_EQ(row->child<QNVidelCategoryModel>(3)->index, 3);
        }
        window.navigation->popToRootViewControllerAnimated(false);
        testsupport::processEvents();
    }
}

TEST_F(AudioHome, ADragPulledPastMinus100OpensTheLivePageOnlyWithASecondList)
{
    open();
    struct Case {
        QList<double> offsets;
        bool secondList;
        bool opens;
    };
    // The offsets are added up, not just the last one taken: -10 - 20 - 30 - 40 is exactly -100
    // and does not open the page, while -41 at the end gives -101 and does. The third case reaches
    // -105 but has no second list.
    const Case cases[] = {
        {{-10, -20, -30, -40}, true, false}, // exactly -100
        {{-10, -20, -30, -41}, true, true},
        {{-10, -20, -30, -45}, false, false},
    };
    for (const Case& c : cases) {
        QNMusicManager::sharedManager().musicArrayTemp.clear();
        if (c.secondList) {
            QNMusicModel item;
            item.channel_name = QStringLiteral("节目");
            QNMusicManager::sharedManager().musicArrayTemp = {item};
        }
        // The offsets below have to arrive as part of a drag, as a user's pull would.
        page->tableView()->beginDragging();
        double sum = 0;
        for (double y : c.offsets) {
            scrollTo(y);
            sum += y;
            EXPECT_DOUBLE_EQ(page->pullSum(), sum);
            auto* indicator = page->tableHeaderView()->findChild<QNAudioPlayBtn*>();
            ASSERT_TRUE(indicator);
            // The indicator is as tall as the pull so far: after -10 and -20 the sum is -30 and
            // the height 30.
            EXPECT_EQ(indicator->height(), int(-sum));
        }
        // Letting go decides whether the page opens. The sum and the indicator are cleared either
        // way, so the next drag starts from nothing.
        page->scrollViewDidEndDragging(page->tableView(), true);
        EXPECT_EQ(page->pullSum(), 0);
        EXPECT_FALSE(page->tableHeaderView()->findChild<QNAudioPlayBtn*>());
        EXPECT_EQ(qobject_cast<QNMusicBroadController*>(top()) != nullptr, c.opens) << sum;
        window.navigation->popToViewController(page, false);
        testsupport::processEvents();
        // Brings the table back to rest for the next case, since the drag left it at a negative
        // offset.
        page->tableView()->setContentOffset(QPointF(0, 0));
        page->scrollViewDidEndDecelerating(page->tableView());
    }
}

TEST_F(AudioHome, ScrollingKeepsTheHeaderAndItsWidgetsAndALaterPullStillShowsTheIndicator)
{
    open();
    // QPointer turns null when its widget is destroyed, so a header or bar that was deleted and
    // built anew fails the comparisons below, even if the new one has the same size.
    const QPointer<QWidget> header = page->tableHeaderView();
    const QPointer<QNSearchBar> bar = page->searchBar();
    const int height = header->height();
    // Positive offsets scroll the content up, and the last one goes back down. Neither direction
    // may rebuild or resize the header.
    for (double y : {30.0, 60.0, 90.0, 30.0}) {
        scrollTo(y);
        EXPECT_EQ(page->tableHeaderView(), header.data());
        EXPECT_EQ(page->searchBar(), bar.data());
        EXPECT_EQ(header->height(), height);
    }
    page->scrollViewDidEndDecelerating(page->tableView());
    page->tableView()->setContentOffset(QPointF(0, 0));
    page->scrollViewDidEndDecelerating(page->tableView());
    page->headerViewBy(40); // a pull grows the same header and the table follows it
    ASSERT_EQ(page->tableHeaderView(), header.data());
    EXPECT_EQ(header->height(), height + 40 + 16);
    // The bar normally ends 2 above the header's lower edge and is 44 high. For 375 its top moves
    // from 369 - 46 = 323 to 379, down by the pull of 40 and the gap of 16.
    EXPECT_EQ(page->searchBar()->geometry().top(), height - 2 - 44 + 40 + 16);
    EXPECT_TRUE(header->findChild<QNAudioPlayBtn*>());
    page->headerViewBy(0);
    EXPECT_EQ(header->height(), height);
    EXPECT_FALSE(header->findChild<QNAudioPlayBtn*>());
}

TEST_F(AudioHome, TheSmallBarIsPinnedPastTheHeaderAndRemovedAboveIt)
{
    open();
    // 369 at this width, so the limit H - 44 is 325: the bar is still hidden there and appears at
    // 326.
    const double H = page->tableHeaderView()->height();
    QNMusicSmallWidget* bar = page->smallWidget();
    // The widget exists before it is pinned. isVisibleTo asks whether it would show within the
    // page's view, whatever the state of the window around it.
    EXPECT_FALSE(bar->isVisibleTo(page->view()));
    scrollTo(H - 44); // not past
    EXPECT_FALSE(bar->isVisibleTo(page->view()));
    scrollTo(H - 43);
    EXPECT_TRUE(bar->isVisibleTo(page->view()));
    EXPECT_EQ(bar->parentWidget(), page->view());
    // Pinned at the upper edge of the table over the full width. Its parent is the page's view,
    // not the table, so it stays put while the rows scroll.
    EXPECT_EQ(bar->geometry(), QRect(0, page->tableView()->y(), page->view()->width(), 44));
    scrollTo(H + 50); // stays
    EXPECT_TRUE(bar->isVisibleTo(page->view()));
    scrollTo(20);
    EXPECT_FALSE(bar->isVisibleTo(page->view()));
    // Unpinning hides the widget and keeps it; the next pin uses the same one.
    EXPECT_EQ(page->smallWidget(), bar);
}

TEST_F(AudioHome, EveryRowAndButtonOpensItsPageWithItsEvent)
{
    open();
    // The banner case below taps the first advert, so the list must have arrived before the cases
    // run.
    ASSERT_TRUE(testsupport::waitUntil([this] { return page->bannersAdvsList().size() == 3; }));
    QNAudioHomeCell2* group = cellOfRow(0);
    QNAudioHomeCell2* categories = cellOfRow(2);
    const int moreTile = standin::AudioApiStandIn::HomeCategoryCount;
    // Finds a tile by its class name and its tag among the direct children of the cell's content,
    // then hands it to the cell's own handler. If none matches the test fails with the index,
    // instead of going on silently.
    auto tapTile = [](QNAudioHomeCell2* cell, int index) {
        for (QWidget* tile : cell->contentView()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            const bool isTile = tile->inherits("QNAudioAod_recomView") || tile->inherits("QNVidelCategoryView");
            if (isTile && platform::ViewTag::tag(tile) == index) {
                cell->clicked(tile);
                return;
            }
        }
        ADD_FAILURE() << "no tile " << index;
    };
    struct Case {
        const char* name;
        std::function<void()> act;
        QString page; // class name, or the page a stand-in stands in for
        QString title;
        // Read from the opened page as Qt properties by name. A page that lacks one returns an
        // invalid value, which does not equal the expected one.
        QVariantMap values;
        QStringList events;
        bool animated = true;
    };
    // Tile indexes count from 0: tile 2 of the first group is the audio 303, and tile 1 of the
    // categories is the group 42. The "more" tile comes right after the last category.
    const Case cases[] = {
        {"search bar", [&] { page->search(); }, "QNAudioSearch_vodController", {}, {}, {}},
        {"star, logged in",
         [&] {
             // Logged in just for the length of the call, so the other cases and the star check
             // after the loop run logged out.
             ZRAppData::shareInstance().isLogin = true;
             page->collectList();
             ZRAppData::shareInstance().isLogin = false;
         },
         "QNAudioCollectionViewController",
         {},
         {},
         {}},
        {"group more",
         [&] { group->clickedMore(); },
         "QNAudioListController",
         "精品推荐",
         {{"group_id", "31"}},
         {"E_C_pageName_aodMoreClick"}},
        {"group tile",
         [&] { tapTile(group, 2); },
         "QNAudioPageView2Controller",
         {},
         {{"audio_id", "303"}, {"group_desp", "精品推荐"}, {"audio_name", "海风旧事"}},
         // The pager's detail page counts its own event as its view loads.
         {"E_C_pageName_aodItemClick", "E_C_pageName_vodItemClick"}},
        {"category tile",
         [&] { tapTile(categories, 1); },
         "QNAudioListController",
         "音乐",
         {{"group_id", "42"}},
         {"E_C_pageName_aodItemClick"}},
        {"more tile",
         [&] { tapTile(categories, moreTile); },
         "QNVidelCategoryCollectionViewController",
         {},
         {{"isAudio", true}},
         {"E_C_pageName_aodItemClick"}},
        {"banner with a web address",
         [&] { page->bannerScrollViewDidSelectedAtIndex(page->bannersScrollView(), 0); },
         "VRTWebViewController",
         "栖川广播听众节",
         {},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The tap happens inside this call, which collects the events counted meanwhile. The page
        // on top is therefore read after it.
        const QStringList events = testsupport::analyticsEventsDuring(c.act);
        platform::ViewController* opened = top();
        ASSERT_NE(opened, page);
        const QString className = opened->property("standsInFor").isValid()
            ? opened->property("standsInFor").toString()
            : QString::fromLatin1(opened->metaObject()->className());
        EXPECT_EQ(className, c.page);
        if (!c.title.isEmpty()) {
            EXPECT_EQ(opened->title(), c.title);
        }
        for (auto it = c.values.begin(); it != c.values.end(); ++it)
            EXPECT_EQ(opened->property(it.key().toUtf8().constData()), it.value()) << it.key().toStdString();
        EXPECT_EQ(events, c.events);
        window.navigation->popToViewController(page, false);
        testsupport::processEvents();
    }

    // Logged out the star asks for a login; a banner without an address or with another scheme
    // opens nothing.
    page->collectList();
    EXPECT_NE(top(), page);
    window.navigation->popToViewController(page, false);
    testsupport::processEvents();
    // With three banners, 1 and 2 are real ones that lead nowhere, and 3 and -1 lie outside the
    // list. None of them may push a page.
    for (int index : {1, 2, 3, -1})
        page->bannerScrollViewDidSelectedAtIndex(page->bannersScrollView(), index);
    EXPECT_EQ(top(), page);
}

TEST_F(AudioHome, BothDiscoveryPagesOpenTheAudioHome)
{
    // The module shell's discovery: its "音频" button.
    auto* shell = new QNDiscoverTableViewController;
    window.push(shell);
    // Guards the access to button 6 below, which needs at least seven.
    ASSERT_GT(shell->buttons().size(), 6);
    QTest::mouseClick(shell->buttons().at(6), Qt::LeftButton);
    testsupport::processEvents();
    auto* home = qobject_cast<QNAudioHomeViewController*>(top());
    ASSERT_TRUE(home);
    EXPECT_EQ(home->title(), "音频");
    window.navigation->popToRootViewControllerAnimated(false);
    testsupport::processEvents();

    // The city edition's discovery: its "听广播" tile.
    std::shared_ptr<platform::Storyboard> board = platform::Storyboard::storyboardWithName(QStringLiteral("Discovery"));
    ASSERT_TRUE(board);
    auto* navigation = qobject_cast<platform::NavigationController*>(board->instantiateInitialViewController());
    ASSERT_TRUE(navigation);
    platform::Window discoveryWindow;
    discoveryWindow.setRootViewController(navigation);
    discoveryWindow.makeKeyAndVisible();
    testsupport::processEvents();
    platform::ViewController* discovery = navigation->topViewController();
    // The page is addressed through its collection delegate interface, so the tile can be chosen
    // by its index path without depending on where it is drawn.
    auto* tiles = dynamic_cast<platform::CollectionViewDelegate*>(discovery);
    auto* grid = discovery->view()->findChild<platform::CollectionView*>();
    ASSERT_TRUE(tiles && grid);
    // Section 2, item 1, both counted from 0.
    tiles->didSelectItemAtIndexPath(grid, {2, 1});
    testsupport::processEvents();
    home = qobject_cast<QNAudioHomeViewController*>(navigation->topViewController());
    ASSERT_TRUE(home);
    EXPECT_TRUE(home->hidesBottomBarWhenPushed());
    // The local window had become the key window and goes away at the end of the test, so the
    // fixture's window takes that role back first.
    window.window.makeKeyAndVisible();
}

TEST_F(AudioHome, AFailedBannerShowsTheReloadPlaceholderWhichAsksAgain)
{
    // Has to be routed before the page opens, because the adverts are asked for as it loads.
    platform.platform.route(QByteArray("GET"), QStringLiteral("/exter.shtml"),
                            [](const HttpRequest&) { return HttpResponse::text("busy", 503); });
    open();
    // Pictures are compared by content, so the size must be that of the banner at width 375, with
    // the half pixel in 187.5.
    const QImage reload = QNMediaAdvertBanner::placeholder(QSizeF(375, 187.5), QStringLiteral("reload"));
    ASSERT_TRUE(testsupport::waitUntil([&] { return page->bannersScrollView()->loadingPlaceholderImage() == reload; }));
    EXPECT_TRUE(page->bannersAdvsList().isEmpty());
    // Counted before the tap, so the wait below stands for one further request, however many the
    // load had made.
    const qsizetype asked = platform.requestsTo(QStringLiteral("/exter.shtml")).size();
    page->placeholderSelectedInBannerScrollView(page->bannersScrollView());
    EXPECT_TRUE(testsupport::waitUntil(
        [&] { return platform.requestsTo(QStringLiteral("/exter.shtml")).size() == asked + 1; }));
}

TEST_F(AudioHome, TheSearchPageTakesTheKeysAtOnceAndBackHomeThePictureOfABarTakesNone)
{
    open();
    page->search();
    testsupport::processEvents();
    auto* search = qobject_cast<QNAudioSearch_vodController*>(top());
    ASSERT_TRUE(search);
    // The bar may gain the focus only after some turns of the event loop, and keys typed earlier
    // would go elsewhere.
    ASSERT_TRUE(testsupport::waitUntil([&] { return search->searchBar()->isEditing(); }));
    // The keys go to whatever widget holds the focus, not to the bar by name. The text arrives
    // only if the page really gave the bar the focus.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("yeting"));
    EXPECT_EQ(search->searchBar()->text(), QStringLiteral("yeting"));

    window.navigation->popViewControllerAnimated(false);
    testsupport::processEvents();
    ASSERT_EQ(top(), page);
    platform::TextField* field = page->searchBar()->searchField();
    EXPECT_FALSE(field->hasFocus());
    // Not even the focus chain ends in it.
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &window.window, Qt::Key_Tab);
    EXPECT_FALSE(field->hasFocus());
    // The home's bar may have no cancel button at all or a hidden one; both pass.
    EXPECT_FALSE(page->searchBar()->cancelButton() && page->searchBar()->cancelButton()->isVisible());
}
