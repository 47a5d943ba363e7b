// The discovery pages: the city edition's ratio grid (its places at 320 and 375 points, where the
// tiles lead, the violation tile through the router's chain) and the product line's item grid
// (one request per city, the error view's retry, items through the router).
#include "base/GWErrorRefreshView.h"
#include "base/GWLoadingViewManager.h"
#include "base/ZRRatioRectangularCollectionViewLayout.h"
#include "features/account/ZRLoginViewController.h"
#include "features/home/ZRDiscoveryCollectiionViewCell.h"
#include "features/home/discovery/ZRDiscoveryViewController.h"
#include "features/home/discovery/ZRDorvaneDiscoveryViewController.h"
#include "platform/AlertView.h"
#include "platform/Storyboard.h"
#include "platform/TabBar.h"
#include "platform/TabBarController.h"
#include "services/platformserver/ZRChannelInfo.h"
#include "tests/features/FeatureStandIn.h"
#include "tests/support/RefusingPort.h"

#include <gtest/gtest.h>

#include <QFontMetrics>

namespace {

class Discovery : public ::testing::Test {
protected:
    ZRDiscoveryViewController* open()
    {
        auto* page = new ZRDiscoveryViewController;
        window.push(page);
        return page;
    }
    // Looks the alerts up afresh on each call, so the list shows what is in the window at that
    // moment. Only alerts inside this window are found.
    QList<platform::AlertView*> alerts() const { return window.window.findChildren<platform::AlertView*>(); }
    static void logIn(const QString& mobile)
    {
        // Writes the login straight into the shared app data, without a server. Code that reads
        // the user or the login flag sees it at once, so call this before running a login page's
        // completion handler.
        ZRUserInfo user;
        user.mobile = mobile;
        ZRAppData::shareInstance().setUserInfo(user);
        ZRAppData::shareInstance().isLogin = true;
    }

    // Declared first, so the servers outlive the window and the pages in it.
    featuretest::StandInServers servers;
    featuretest::NavigationWindow window;
};

// The frame of a tile as the page's layout places it in a collection view of that width.
QRectF tileFrame(ZRDiscoveryViewController* page, int width, int section, int row)
{
    // The frame comes from the layout alone and needs no cell, so tiles out of view can be
    // measured too. The grid keeps the new width afterwards. Missing attributes give an empty
    // rectangle, which fails the comparisons.
    page->collectionView()->resize(width, 600);
    auto* layout =
        qobject_cast<ZRRatioRectangularCollectionViewLayout*>(page->collectionView()->collectionViewLayout());
    const auto attributes = layout->layoutAttributesForItemAtIndexPath({section, row});
    return attributes ? attributes->frame : QRectF();
}

} // namespace

TEST_F(Discovery, TheGridHasFourSectionsOfTilesPlacedByTheirRatios)
{
    ZRDiscoveryViewController* page = open();
    ASSERT_EQ(page->numberOfSectionsInCollectionView(page->collectionView()), 4);
    // Row 0 of each section is its title, so the counts are one higher than the number of tiles
    // that can be tapped.
    const int counts[] = {5, 6, 3, 7};
    for (int section = 0; section < 4; ++section)
        EXPECT_EQ(page->numberOfItemsInSection(page->collectionView(), section), counts[section]);
    auto* layout =
        qobject_cast<ZRRatioRectangularCollectionViewLayout*>(page->collectionView()->collectionViewLayout());
    ASSERT_TRUE(layout);

    // At 320 points: content 307 wide, tiles 101 wide, tall ones 132.9 and short ones 65.6 high,
    // titles 307 by 34.1; sections of 170.6 content points, the programmes one 108.3.
    page->collectionView()->resize(320, 568);
    // The side insets are 7 on the left and 6 on the right: 320 − 13 = 307. Three tiles of 101 and
    // two gaps of 2 fill that exactly.
    EXPECT_NEAR(layout->contentWidthForSection(0), 307, 0.01);
    const struct {
        int section, row;
        double width, height;
    } sizes[] = {{0, 0, 307, 34.11}, {0, 1, 101, 132.89}, {0, 3, 101, 65.56}, {3, 6, 101, 65.56}};
    // The expected sizes are rounded to two decimals, hence the tolerance of 0.01. The height of a
    // title, for example, is 307 / 9 = 34.11.
    for (const auto& size : sizes) {
        const QRectF frame = tileFrame(page, 320, size.section, size.row);
        EXPECT_NEAR(frame.width(), size.width, 0.01) << size.section << "/" << size.row;
        EXPECT_NEAR(frame.height(), size.height, 0.01) << size.section << "/" << size.row;
    }
    for (int section : {0, 1, 3})
        EXPECT_NEAR(layout->contentHeightForSection(section), 170.56, 0.01);
    EXPECT_NEAR(layout->contentHeightForSection(2), 108.30, 0.01);

    // Section 3: two rows of three; the fourth tile starts the second row at the left inset,
    // under the first, because the third one ends at the right edge.
    for (int width : {320, 375}) {
        SCOPED_TRACE(width);
        const QRectF first = tileFrame(page, width, 3, 1);
        const QRectF third = tileFrame(page, width, 3, 3);
        const QRectF fourth = tileFrame(page, width, 3, 4);
        const QRectF sixth = tileFrame(page, width, 3, 6);
        EXPECT_NEAR(first.x(), 7, 0.01);
        // At 320 the third tile ends at 7 + 3 × 101 + 2 × 2 = 314, which is 320 − 6, so the row is
        // full and the next tile has to wrap.
        EXPECT_NEAR(third.right(), width - 6, 0.01);
        EXPECT_NEAR(fourth.x(), 7, 0.01);
        // The gap of 2 between rows is the same as the one between columns.
        EXPECT_NEAR(fourth.y(), first.bottom() + 2, 0.01);
        EXPECT_NEAR(sixth.y(), fourth.y(), 0.01);
        EXPECT_NEAR(sixth.right(), width - 6, 0.01);
        // Section 0: the short tiles stack beside the tall ones.
        const QRectF tall = tileFrame(page, width, 0, 2);
        const QRectF upper = tileFrame(page, width, 0, 3);
        const QRectF lower = tileFrame(page, width, 0, 4);
        // Tiles 3 and 4 share one column to the right of tall tile 2. If the layout placed tiles
        // strictly row by row, tile 4 would land below the tall ones instead.
        EXPECT_NEAR(upper.x(), tall.right() + 2, 0.01);
        EXPECT_NEAR(lower.x(), upper.x(), 0.01);
        EXPECT_NEAR(lower.y(), upper.bottom() + 2, 0.01);
    }

    // Title rows select nothing; cells carry their tile's caption in its cell kind.
    EXPECT_FALSE(page->shouldSelectItemAtIndexPath(page->collectionView(), {1, 0}));
    EXPECT_TRUE(page->shouldSelectItemAtIndexPath(page->collectionView(), {1, 1}));
    page->collectionView()->resize(375, 600);
    // Cells are made during a layout pass, so without this call cellForItemAtIndexPath could still
    // return null for the tile.
    page->collectionView()->layoutIfNeeded();
    auto* cell = qobject_cast<ZRDiscoveryCollectiionViewCell*>(page->collectionView()->cellForItemAtIndexPath({0, 1}));
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->titleLabel()->text(), "路况详情");
    EXPECT_EQ(cell->reuseIdentifier(), ZRDiscoveryCollectiionViewCell::BigCell);
    EXPECT_FALSE(cell->imageView()->image().isNull());
    testsupport::saveWidgetPicture(page->view(), "discovery-city");
}

TEST_F(Discovery, TilesOpenTheirPagesWithTheirTitlesAndArguments)
{
    ZRDiscoveryViewController* page = open();
    const struct {
        int section, row;
        const char* opens;
    } tiles[] = {
        {0, 1, "ZRRoadBroadcastMainViewController"},  {0, 3, "ZRHighSpeedRoadViewController"},
        {1, 1, "ZRGovernmentNewsInfoViewController"}, {1, 2, "ZRNewsInfoViewController"},
        {1, 5, "ZRNewsInfoViewController"},           {3, 6, "VRTWebViewController"},
    };
    // Each pass taps one tile, checks the page that opens and pops it again, so each tile starts
    // from the same stack. Pages are told apart by their runtime class name, so the test needs no
    // header for most of them.
    for (const auto& tile : tiles) {
        SCOPED_TRACE(tile.opens);
        const ZRDiscoveryItem item = page->itemAtIndexPath({tile.section, tile.row});
        page->didSelectItemAtIndexPath(page->collectionView(), {tile.section, tile.row});
        platform::ViewController* opened = window.top();
        // An ASSERT, because without a push the checks below would examine the discovery page
        // itself.
        ASSERT_NE(opened, page);
        EXPECT_STREQ(opened->metaObject()->className(), tile.opens);
        EXPECT_TRUE(opened->hidesBottomBarWhenPushed());
        if (QLatin1String(tile.opens) == QLatin1String("ZRNewsInfoViewController")) {
            // The channel is read through the property system and has to hold a ZRChannelInfo:
            // with another type, value() would return a default one and the name check would fail.
            const auto channel = opened->property("currentChannelInfo").value<ZRChannelInfo>();
            EXPECT_EQ(channel.name, item.title);
            // Tiles 2 and 5 of section 1 open the same class, so only the channel id shows that
            // each one passed its own channel.
            EXPECT_EQ(channel.id.toInt(), tile.row == 2 ? 257 : 266);
        }
        if (QLatin1String(tile.opens) == QLatin1String("VRTWebViewController")) {
            EXPECT_EQ(opened->title(), "商旅预订");
            EXPECT_EQ(opened->property("webPageURLString").toString(), ZRAppConfig::shareInstance().travelBookingURL());
        }
        // Popped without animation so that the discovery page is on top again before the next tile
        // is tapped.
        window.navigation->popViewControllerAnimated(false);
        testsupport::processEvents();
        ASSERT_EQ(window.top(), page);
    }

    // The road videos open the road-camera storyboard's first page, not a plain map page.
    page->didSelectItemAtIndexPath(page->collectionView(), {0, 2});
    // The expected class is taken from the storyboard and not written out here, so the check keeps
    // up with whatever page the storyboard starts with.
    auto board = platform::Storyboard::storyboardWithName(QStringLiteral("RoadCondition"));
    ASSERT_TRUE(board);
    std::unique_ptr<platform::ViewController> expected(board->instantiateInitialViewController());
    // Two outcomes are valid: if the storyboard can make its first page, the tap must have pushed
    // that class; if it cannot, nothing may have been pushed.
    if (expected) {
        ASSERT_NE(window.top(), page);
        EXPECT_STREQ(window.top()->metaObject()->className(), expected->metaObject()->className());
    } else {
        EXPECT_EQ(window.top(), page); // the cameras' library is not linked here
    }
    EXPECT_STRNE(window.top()->metaObject()->className(), "VRTRoadMapViewController");
}

TEST_F(Discovery, TheViolationTileAsksForALoginThenFollowsTheRoutersChain)
{
    ZRDiscoveryViewController* page = open();
    // Requests to this path show whether the router has gone past the login question. There must
    // be none before the login and none straight after it.
    const QString menuPath = QStringLiteral("/civra/service/menu/levelonemenu/query");
    page->didSelectItemAtIndexPath(page->collectionView(), {0, 4});
    ASSERT_EQ(alerts().size(), 1);
    EXPECT_EQ(alerts().at(0)->title(), "温馨提示");
    EXPECT_EQ(alerts().at(0)->message(), "您还没登录，请先登录");
    EXPECT_TRUE(servers.requestsTo(menuPath).isEmpty());

    // "确定": the login page; a login pops it and the discovery page shows, nothing more opens.
    alerts().at(0)->dismissWithClickedButtonIndex(1);
    testsupport::processEvents();
    auto* login = qobject_cast<ZRLoginViewController*>(window.top());
    ASSERT_TRUE(login);
    EXPECT_TRUE(login->hidesBottomBarWhenPushed());
    // An empty result stands for a login that did not succeed: the handler must leave the login
    // page where it is.
    login->completionHandler()(std::nullopt);
    EXPECT_EQ(window.top(), login);
    // The shared state is set first, because the handler is given the user from it on the next
    // line.
    logIn(QStringLiteral("13900000001"));
    login->completionHandler()(ZRAppData::shareInstance().userInfo);
    ASSERT_TRUE(testsupport::waitUntil([&] { return window.top() == page; }));
    // The login does not resume the tile's action. The violation tile has to be tapped a second
    // time to go on.
    EXPECT_TRUE(servers.requestsTo(menuPath).isEmpty());

    // Logged in with two cars: the cars page, the list in the state before it is pushed.
    page->didSelectItemAtIndexPath(page->collectionView(), {0, 4});
    // The cars page is pushed only after server answers have come back, so the test waits for the
    // top page to change.
    ASSERT_TRUE(testsupport::waitUntil([&] { return window.top() != page; }));
    EXPECT_STREQ(window.top()->metaObject()->className(), "ZRQueriesCarViewController");
    EXPECT_EQ(ZRAppData::shareInstance().queriesCarList.size(), 2);
    EXPECT_TRUE(window.top()->hidesBottomBarWhenPushed());
}
TEST_F(Discovery, AfterAVisitTheLastRowScrollsAboveTheTabBarAndEveryCaptionFitsItsTile)
{
    for (int width : {320, 375}) {
        SCOPED_TRACE(width);
        // Both this width and the window below belong to one pass, and the width is set first so
        // that the page and its bars are built for it.
        testsupport::ScreenWidth screen(width);
        platform::Window tabWindow;
        auto* page = new ZRDiscoveryViewController;
        auto* navigation = new platform::NavigationController(page);
        auto* tabs = new platform::TabBarController;
        tabs->setViewControllers({navigation, new platform::ViewController});
        tabWindow.setRootViewController(tabs);
        tabWindow.makeKeyAndVisible();
        testsupport::processEvents();
        platform::CollectionView* grid = page->collectionView();
        ASSERT_TRUE(grid);
        // Resting at its top, the grid starts 10 points below the navigation bar.
        EXPECT_EQ(grid->contentOffset().y(), -74);
        testsupport::saveWidgetPicture(&tabWindow, QStringLiteral("discovery-city-tab-%1").arg(width));

        auto* visited = new platform::ViewController;
        // The visited page hides the tab bar, so the grid goes through a spell without it. That
        // sets up the case under test: the bottom inset has to return along with the bar.
        visited->setHidesBottomBarWhenPushed(true);
        navigation->pushViewController(visited, false);
        testsupport::processEvents();
        EXPECT_TRUE(tabs->tabBar()->isHidden());
        navigation->popViewControllerAnimated(false);
        testsupport::processEvents();
        ASSERT_FALSE(tabs->tabBar()->isHidden());
        // If the inset were worked out while the bar was still hidden, it would lack these 49
        // points and the last row could not be scrolled clear of the bar.
        EXPECT_EQ(grid->contentInset().bottom, 49) << "the tab bar is back before the page appears";

        grid->setContentOffset(grid->maximumContentOffset());
        // After the jump to the end, the cells for the new offset have to be laid out before the
        // last one can be fetched, or the lookup would return null.
        grid->layoutIfNeeded();
        testsupport::processEvents();
        QWidget* last = grid->cellForItemAtIndexPath({3, 6});
        ASSERT_TRUE(last);
        // The cell and the tab bar sit in different parents, so both positions are converted to
        // window coordinates before they are compared.
        const QRect lastInWindow(last->mapTo(&tabWindow, QPoint(0, 0)), last->size());
        EXPECT_LE(lastInWindow.bottom(), tabs->tabBar()->mapTo(&tabWindow, QPoint(0, 0)).y());
        for (platform::CollectionViewCell* visible : grid->visibleCells()) {
            auto* cell = qobject_cast<ZRDiscoveryCollectiionViewCell*>(visible);
            ASSERT_TRUE(cell);
            const QLabel* caption = cell->titleLabel();
            // Measures the caption in its own font against the label's width, so a caption that
            // would be cut off or run over fails at either screen width.
            EXPECT_LE(QFontMetrics(caption->font()).horizontalAdvance(caption->text()), caption->width())
                << caption->text().toStdString();
            EXPECT_TRUE(cell->rect().contains(caption->geometry())) << caption->text().toStdString();
            // Title cells are left out of the picture check, and only their caption is tested.
            if (cell->reuseIdentifier() != ZRDiscoveryCollectiionViewCell::TitleCell)
                EXPECT_TRUE(cell->rect().contains(cell->imageView()->geometry())) << caption->text().toStdString();
        }
        testsupport::saveWidgetPicture(&tabWindow, QStringLiteral("discovery-city-back-at-end-%1").arg(width));
        // The window is local to this pass, so its root is taken off before the window goes out of
        // scope.
        tabWindow.setRootViewController(nullptr);
    }
}


namespace {

class DorvaneDiscovery : public Discovery {
protected:
    ZRDorvaneDiscoveryViewController* openDorvane()
    {
        auto* page = new ZRDorvaneDiscoveryViewController;
        window.push(page);
        return page;
    }
    QList<standin::HttpRequest> menuRequests() const
    {
        return servers.requestsTo(QStringLiteral("/civra/service/menu/levelonemenu/query"));
    }
};

} // namespace

TEST_F(DorvaneDiscovery, OneRequestPerCityAndTheItemsAsIconTiles)
{
    ZRDorvaneDiscoveryViewController* page = openDorvane();
    // Waits for the items and not just for the request, so the checks below see a handled answer.
    // The request count of 1 then shows that opening the page asked only once.
    ASSERT_TRUE(testsupport::waitUntil([&] { return !page->discoveryAppItems().isEmpty(); }));
    ASSERT_EQ(menuRequests().size(), 1);
    EXPECT_EQ(menuRequests().at(0).query.queryItemValue("cityCode"), "990200");
    EXPECT_EQ(page->currentCityCode(), "990200");
    // A count and not a flag: 0 means that each showing of the loading view has been matched by a
    // hiding.
    EXPECT_EQ(page->loadingViewManager()->showCount(), 0);
    EXPECT_EQ(page->title(), "发现");
    page->collectionView()->layoutIfNeeded();
    auto* cell = qobject_cast<ZRDiscoveryCollectiionViewCell*>(page->collectionView()->cellForItemAtIndexPath({0, 0}));
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->titleLabel()->text(), page->discoveryAppItems().at(0).name);
    EXPECT_EQ(cell->imageView()->imageURL(), QUrl(page->discoveryAppItems().at(0).iconURLString));
    // The first row's icons start below the navigation bar.
    EXPECT_EQ(page->collectionView()->contentOffset().y(), -74);
    // The navigation bar ends at 64. With the offset at −74 the grid's content starts 10 points
    // below that.
    EXPECT_GE(cell->imageView()->mapTo(page->view(), QPoint(0, 0)).y(), 64);
    testsupport::saveWidgetPicture(window.navigation->view(), "discovery-product-line");

    // Back on the tab for the same city: nothing; after a city change: one request for it.
    auto* other = new platform::ViewController;
    // Pushing a page and popping it makes the discovery page appear again, and that is when it
    // compares the city it loaded with the current one.
    window.push(other);
    window.navigation->popViewControllerAnimated(false);
    testsupport::processEvents();
    EXPECT_EQ(page->loadingViewManager()->showCount(), 0); // a request would show the loading view
    // Changing the shared city code is not enough for this check: the push and pop that follow
    // make the page notice it and ask again.
    ZRAppData::shareInstance().currentCityInfo.cityCode = QStringLiteral("990100");
    window.push(new platform::ViewController);
    window.navigation->popViewControllerAnimated(false);
    testsupport::processEvents();
    ASSERT_TRUE(testsupport::waitUntil([&] { return menuRequests().size() == 2; }));
    EXPECT_EQ(menuRequests().at(1).query.queryItemValue("cityCode"), "990100");
    EXPECT_EQ(page->currentCityCode(), "990100");

    // Squares of floor(W / 4) whatever the grid's width, and a half-point header.
    const struct {
        // The side is rounded down: 375 / 4 = 93.75 gives 93 and 414 / 4 = 103.5 gives 103. Four
        // such squares never add up to more than the screen's width.
        const char* screen;
        double side;
    } sizes[] = {{"320x568", 80}, {"375x667", 93}, {"414x736", 103}};
    for (const auto& size : sizes) {
        // The size is read from the environment on each call, so the same page can be asked for
        // all three screens without being rebuilt. The null layout shows that the answer does not
        // depend on one.
        qputenv("CITYMEDIA_SCREEN_SIZE", size.screen);
        EXPECT_EQ(page->sizeForItemAtIndexPath(page->collectionView(), nullptr, {0, 0}), QSizeF(size.side, size.side));
    }
    // The variable belongs to the whole process and would change the screen of later tests if it
    // stayed set.
    qunsetenv("CITYMEDIA_SCREEN_SIZE");
    EXPECT_EQ(page->referenceSizeForHeaderInSection(page->collectionView(), nullptr, 0), QSizeF(0.5, 0.5));
}

TEST_F(DorvaneDiscovery, AFailureShowsTheErrorViewWhoseTapRetries)
{
    testsupport::RefusingPort refusing;
    // Redirected before the page is opened, because the page sends its request as soon as it is
    // shown.
    ZRCivraFirstTermNetworkEngine::shareInstance().setPortNumber(refusing.port());
    ZRDorvaneDiscoveryViewController* page = openDorvane();
    ASSERT_TRUE(testsupport::waitUntil([&] { return !page->errorRefreshView()->isHidden(); }));
    EXPECT_EQ(page->loadingViewManager()->showCount(), 0);
    EXPECT_TRUE(page->discoveryAppItems().isEmpty());

    // The same city again: no new request; the error view's retry asks, with the loading view
    // up until the answer comes.
    window.push(new platform::ViewController);
    // The failed city still counts as asked for, so coming back to the page does not ask again by
    // itself. Only the retry does.
    window.navigation->popViewControllerAnimated(false);
    testsupport::processEvents();
    EXPECT_EQ(page->loadingViewManager()->showCount(), 0);
    ZRCivraFirstTermNetworkEngine::shareInstance().setPortNumber(servers.platform.port());
    page->reloadWhenError();
    EXPECT_TRUE(page->errorRefreshView()->isHidden());
    // Can be checked straight after the call, since the answer is handled only once the event loop
    // runs in the wait below.
    EXPECT_EQ(page->loadingViewManager()->showCount(), 1);
    ASSERT_TRUE(testsupport::waitUntil([&] { return !page->discoveryAppItems().isEmpty(); }));
    EXPECT_EQ(page->loadingViewManager()->showCount(), 0);
    // The first attempt went to the other port and never reached this server, so the retry is the
    // only request counted.
    EXPECT_EQ(menuRequests().size(), 1);
}

TEST_F(DorvaneDiscovery, AnItemNeedingALoginGoesThroughTheRoutersQuestion)
{
    // Replaces the menu answer before the page opens. The single item carries mustLogin as the
    // string "true", which must be enough to bring up the login question.
    servers.platform.route(
        QByteArray("GET"), QStringLiteral("/civra/service/menu/levelonemenu/query"), [](const standin::HttpRequest&) {
            return standin::HttpResponse::json(R"({"responseCode":"0","msgInfo":"ok","data":{"commonUse":{"commonApp":[
            {"menuId":21,"menuName":"活动","menuType":"wap","url":"http://127.0.0.1:1/a.html","mustLogin":"true"}]}}})");
        });
    ZRDorvaneDiscoveryViewController* page = openDorvane();
    // Waiting for exactly one item also confirms that this answer, and not the server's usual
    // menu, filled the page.
    ASSERT_TRUE(testsupport::waitUntil([&] { return page->discoveryAppItems().size() == 1; }));
    page->didSelectItemAtIndexPath(page->collectionView(), {0, 0});
    ASSERT_EQ(alerts().size(), 1);
    alerts().at(0)->dismissWithClickedButtonIndex(1); // "是"
    testsupport::processEvents();
    auto* login = qobject_cast<ZRLoginViewController*>(window.top());
    ASSERT_TRUE(login);
    EXPECT_TRUE(login->hidesBottomBarWhenPushed());
    // The same order as for the violation tile: the shared login first, then the handler.
    // Afterwards the discovery page is on top again and the item itself has not been opened.
    logIn(QStringLiteral("13900000001"));
    login->completionHandler()(ZRAppData::shareInstance().userInfo);
    ASSERT_TRUE(testsupport::waitUntil([&] { return window.top() == page; }));
}
