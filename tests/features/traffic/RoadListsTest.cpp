// The road lists against the stand-in: all roads paged and searched, the lists page over the
// shared stores with its deferred reload, the older lists page and the high-speed page.
#include "RoadTestSupport.h"

#include "base/GWImageService.h"
#include "base/PRRefreshControl.h"
#include "features/traffic/ZRAllRoadListViewController.h"
#include "features/traffic/ZRAuthorityBroadCastCustomRoadConditionEmptyCell.h"
#include "features/traffic/ZRAuthorityBroadCastCustomRoadConditionHeaderView.h"
#include "features/traffic/ZRAuthorityBroadCastNearbyRoadConditionHeaderView.h"
#include "features/traffic/ZRAuthorityBroadcastNewViewController.h"
#include "features/traffic/ZRAuthorityBroadcastViewController.h"
#include "features/traffic/ZRBroadcastSwitchView.h"
#include "features/traffic/ZRHighSpeedRoadViewController.h"
#include "features/traffic/ZRRoadBroadcastMainViewController.h"
#include "features/traffic/ZRRoadSearchField.h"
#include "features/web-news/ZRColumnInfoListView.h"
#include "features/web-news/ZRInfoListTableViewCell.h"
#include "features/web-news/ZRNewsDetailWebViewController.h"
#include "platform/Button.h"
#include "platform/ClassRegistry.h"
#include "platform/Storyboard.h"
#include "platform/TableView.h"
#include "tests/features/FeatureStandIn.h"
#include "tools/standin/RoadsApiStandIn.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

using roadtest::bodyOf;
using roadtest::CollectionPath;
using roadtest::NearPath;
using roadtest::report;
using roadtest::RoadListPath;

namespace {

// Builds a successful list answer with consecutive identifiers: (3, 9000) gives 9000, 9001 and
// 9002. Different starting numbers let a test tell which answer a row came from.
QByteArray roadListAnswerOf(int count, int firstId = 7000)
{
    QJsonArray data;
    for (int i = 0; i < count; ++i)
        data.append(QJsonObject{{"id", firstId + i}, {"title", QStringLiteral("road %1").arg(i)}, {"status", 1}});
    return QJsonDocument(QJsonObject{{"result_code", 0}, {"data", data}}).toJson(QJsonDocument::Compact);
}

// The pages here share one ZRRoadConditionAppData object that outlives each test, so the road
// state is reset both before and after. Pages open through a storyboard scene or the class
// registry, and the tests then read what they sent from the servers and what they show from their
// tables.
class RoadListsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Rows open their detail page by class name. A plain page is registered only if the name
        // is still free, because the registry lasts for the whole process. Tests read roadID from
        // it, which a QObject keeps as a dynamic property when its class declares none.
        if (!platform::ClassRegistry::shared().contains(QStringLiteral("ZRRoadConditionDetailViewController")))
            platform::ClassRegistry::shared().registerClass(QStringLiteral("ZRRoadConditionDetailViewController"),
                                                            [] { return new platform::ViewController; });
        roadtest::resetRoadState();
        roadtest::fixAt(24.497, 130.100);
    }
    void TearDown() override { roadtest::resetRoadState(); }

    // Creates the scene's page, checks that it has the expected class and pushes it at once. Pages
    // that need a value set before they open cannot use it.
    template <typename Page>
    Page* openScene(const QString& scene)
    {
        auto* page = qobject_cast<Page*>(platform::Storyboard::storyboardWithName(QStringLiteral("ZRRoadCondition"))
                                             ->instantiateViewControllerWithIdentifier(scene));
        EXPECT_TRUE(page) << scene.toStdString();
        window.push(page);
        return page;
    }
    // Does its own instantiation because the search string has to be set between creating the page
    // and pushing it. A non-empty string makes the page start searching on its own.
    ZRAllRoadListViewController* openAllRoads(const QString& searchString = {})
    {
        auto* page = qobject_cast<ZRAllRoadListViewController*>(
            platform::Storyboard::storyboardWithName(QStringLiteral("ZRRoadCondition"))
                ->instantiateViewControllerWithIdentifier(QStringLiteral("ZRAllRoadListViewControllerID")));
        page->setSearchString(searchString);
        window.push(page);
        return page;
    }
    int rows(platform::TableView* table, int section = 0) { return table->numberOfRowsInSection(section); }
    // Sends the load-more control's trigger and waits for its answer.
    void loadMore(ZRAllRoadListViewController* page)
    {
        // The count is taken before the trigger, so the first wait ends on exactly one new
        // request. The control is set refreshing by hand, and its stopping then marks that the
        // answer was handled, for failures too. A failed ASSERT here leaves only this helper, not
        // the calling test.
        const qsizetype before = servers.requestsTo(RoadListPath).size();
        page->refreshControl()->beginRefreshing();
        page->loadingMore();
        ASSERT_TRUE(testsupport::waitUntil([&] { return servers.requestsTo(RoadListPath).size() == before + 1; }));
        ASSERT_TRUE(testsupport::waitUntil([&] { return !page->refreshControl()->isRefreshing(); }));
    }
    // How many sample reports hold the keyword.
    int matching(const QString& keyword)
    {
        int count = 0;
        // The sample roads are installed on a separate server just to be read, so the routes and
        // recorded requests of the tested server stay untouched. A road with the keyword in both
        // title and detail counts once, since the || yields a single true.
        for (const QJsonObject& road : standin::RoadsApiStandIn::install(scratch)->roads())
            count +=
                road.value("title").toString().contains(keyword) || road.value("detail").toString().contains(keyword);
        return count;
    }

    // Declared before the window, so that the pages are destroyed while the servers still exist.
    featuretest::StandInServers servers;
    featuretest::NavigationWindow window;
    standin::HttpServer scratch;
};

} // namespace

// Covers the unsearched list through four further loads: a second page without new rows, one with
// a repeat, and two failures. The counter holds the last page that arrived, and the next request
// asks for the one after it.
TEST_F(RoadListsTest, AllRoadsPageInTheFirstPagesSizeAndTheCounterMovesOnlyOnArrival)
{
    ZRAllRoadListViewController* page = openAllRoads();
    EXPECT_EQ(page->title(), QStringLiteral("全部道路"));
    ASSERT_TRUE(testsupport::waitUntil([&] { return rows(page->allRoadListTableView()) > 0; }));
    const int all = rows(page->allRoadListTableView());
    // All 25 sample reports fit into the first page of 100, which is why page 2 brings no further
    // rows below.
    EXPECT_EQ(all, 25);
    QJsonObject first = bodyOf(servers.requestsTo(RoadListPath).last());
    EXPECT_EQ(first.value("page_no"), QJsonValue(1));
    EXPECT_EQ(first.value("page_size"), QJsonValue(100));
    EXPECT_EQ(first.value("key_word").toString(), QString());
    // This fixture does not log in, and the request then carries -1 as its user.
    EXPECT_EQ(first.value("user_id").toString(), QStringLiteral("-1"));

    // Load more asks for page 2 of the same size; nothing listed comes again.
    loadMore(page);
    first = bodyOf(servers.requestsTo(RoadListPath).last());
    EXPECT_EQ(first.value("page_no"), QJsonValue(2));
    EXPECT_EQ(first.value("page_size"), QJsonValue(100));
    // The counter moves although the number of rows does not: an answer that arrived counts,
    // whatever it holds.
    EXPECT_EQ(page->refreshNumber(), 2);
    EXPECT_EQ(rows(page->allRoadListTableView()), all);
    // A page that repeats listed reports adds none of them; a failed page keeps the counter.
    servers.platform.route(QByteArray("POST"), RoadListPath, [](const standin::HttpRequest&) {
        return standin::HttpResponse::json(
            R"({"result_code":0,"data":[{"id":5012,"title":"again"},{"id":9001,"title":"new"}]})");
    });
    loadMore(page);
    EXPECT_EQ(rows(page->allRoadListTableView()), all + 1);
    EXPECT_EQ(page->refreshNumber(), 3);
    servers.platform.route(QByteArray("POST"), RoadListPath, [](const standin::HttpRequest&) {
        return standin::HttpResponse::json(R"({"result_code":1,"result_desc":"忙"})");
    });
    loadMore(page);
    // Page 4 was asked for but failed, so the counter stays at 3 and the next attempt asks for
    // page 4 again instead of skipping it.
    EXPECT_EQ(page->refreshNumber(), 3);
    EXPECT_EQ(bodyOf(servers.requestsTo(RoadListPath).last()).value("page_no"), QJsonValue(4));
    loadMore(page);
    EXPECT_EQ(bodyOf(servers.requestsTo(RoadListPath).last()).value("page_no"), QJsonValue(4));

    // A row opens the report's detail with its identifier; without a road map the location
    // button does nothing.
    page->locationButtonTouched();
    EXPECT_EQ(window.top(), page);
    page->didSelectRowAtIndexPath(page->allRoadListTableView(), {0, 1});
    EXPECT_EQ(window.top()->property("roadID").toInt(), 5010);
}

// A search uses pages of 10 and its own counter, searchRefreshNumber, apart from the full list's.
// It loads two pages unasked, and load more continues from there.
TEST_F(RoadListsTest, ASearchLoadsTwoPagesAndANewerSearchReplacesAnOlderOne)
{
    const QString keyword = QStringLiteral("路");
    ZRAllRoadListViewController* page = openAllRoads(keyword);
    EXPECT_EQ(page->searchTextField()->text(), keyword);
    EXPECT_TRUE(page->isSearch());
    // Both conditions are needed: two requests show only that page 2 was asked for, while the
    // counter reaching 2 shows that its answer came in.
    ASSERT_TRUE(testsupport::waitUntil(
        [&] { return servers.requestsTo(RoadListPath).size() == 2 && page->searchRefreshNumber() == 2; }));
    const QList<standin::HttpRequest> sent = servers.requestsTo(RoadListPath);
    EXPECT_EQ(bodyOf(sent[0]).value("page_no"), QJsonValue(1));
    EXPECT_EQ(bodyOf(sent[1]).value("page_no"), QJsonValue(2));
    EXPECT_EQ(bodyOf(sent[1]).value("page_size"), QJsonValue(10));
    EXPECT_EQ(bodyOf(sent[1]).value("key_word").toString(), keyword);
    EXPECT_EQ(rows(page->allRoadListTableView()), 20);
    loadMore(page);
    // After two pages of 10, one more load adds at most 10 rows. This holds only while no more
    // than 30 sample reports contain the keyword.
    EXPECT_EQ(rows(page->allRoadListTableView()), matching(keyword));

    // Spaces alone are refused.
    page->searchTextField()->setText(QStringLiteral("   "));
    page->searchButtonTouched();
    EXPECT_TRUE(featuretest::waitForTip(&window.window, QStringLiteral("搜索关键字不能为空")));

    // A slow search overtaken by a quick one: only the quick one's rows show.
    servers.platform.route(QByteArray("POST"), RoadListPath, [](const standin::HttpRequest& request) {
        const bool slow =
            QJsonDocument::fromJson(request.body).object().value("key_word").toString() == QStringLiteral("慢");
        standin::HttpResponse response =
            standin::HttpResponse::json(slow ? roadListAnswerOf(10, 8000) : roadListAnswerOf(3, 9000));
        response.delayMs = slow ? 300 : 0;
        return response;
    });
    page->searchTextField()->setText(QStringLiteral("慢"));
    page->searchButtonTouched();
    page->searchTextField()->setText(QStringLiteral("快"));
    page->searchButtonTouched();
    // A fixed wait, because the test must show that the late answer changes nothing and there is
    // no event to wait for. It has to be longer than the 300 ms delay.
    testsupport::runEventLoop(800);
    const QVariantList found = page->searchRoadList();
    // Three rows mean that the ten slow reports were dropped and that the quick reports are not
    // listed twice.
    ASSERT_EQ(found.size(), 3);
    EXPECT_EQ(ZRRoadConditionBroadcastInfo::reportIn(found[0])->identifier.toInt(), 9000);

    // Clearing the field shows the full list again.
    page->searchFieldEditingChanged(QString());
    EXPECT_FALSE(page->isSearch());
    ASSERT_TRUE(testsupport::waitUntil([&] { return rows(page->allRoadListTableView()) > 0; }));
}

// Section 0 holds the collected roads and section 1 the nearby ones, both read from the shared
// stores. A store change reloads the table at once while the page is on top; otherwise it only
// sets needsReloadTableView, which is acted on when the page returns.
TEST_F(RoadListsTest, TheListsPageFollowsTheSharedStoresAndReloadsWhenItComesBack)
{
    ZRRoadConditionAppData& state = ZRRoadConditionAppData::shareInstance();
    // The nearby store is filled before the page opens, while the collected one stays empty so
    // that its empty row shows first.
    state.nearbyRoadConditionStore()->dataStoreAppendData(
        {report<ZRNearbyRoadConditionBroadcastInfo>(1), report<ZRNearbyRoadConditionBroadcastInfo>(2)});
    auto* page =
        openScene<ZRAuthorityBroadcastNewViewController>(QStringLiteral("ZRAuthorityBroadcastViewControllerID"));
    ASSERT_TRUE(page);
    EXPECT_EQ(page->title(), QStringLiteral("权威播报"));
    platform::TableView* table = page->tableView();
    table->reloadData();
    // No collected roads: one empty row of 78 points that cannot be selected.
    EXPECT_EQ(rows(table, 0), 1);
    EXPECT_EQ(table->rectForRowAtIndexPath({0, 0}).height(), 78);
    EXPECT_TRUE(qobject_cast<ZRAuthorityBroadCastCustomRoadConditionEmptyCell*>(table->cellForRowAtIndexPath({0, 0})));
    EXPECT_EQ(rows(table, 1), 2);
    EXPECT_EQ(table->rectForRowAtIndexPath({1, 0}).height(), 52);
    EXPECT_EQ(table->rectForHeaderInSection(1).height(), 91);
    // Selecting the empty row opens nothing, so the page stays on top.
    page->didSelectRowAtIndexPath(table, {0, 0});
    EXPECT_EQ(window.top(), page);

    // A change while visible reloads at once.
    state.userCollectionRoadConditionStore()->dataStoreAppendData({report<ZRRoadConditionBroadcastDetailInfo>(3)});
    // The section has one row before and after the change, so the count alone proves nothing. The
    // height falling from 78 to 52 shows that the empty row gave way to a real one.
    ASSERT_TRUE(testsupport::waitUntil([&] {
        return rows(table, 0) == 1 && table->rectForRowAtIndexPath({0, 0}).height() == 52;
    }));
    EXPECT_FALSE(page->needsReloadTableView());

    // While the detail page covers it nothing reloads; the page reloads once it is back.
    page->didSelectRowAtIndexPath(table, {1, 1});
    ASSERT_NE(window.top(), page);
    EXPECT_EQ(window.top()->property("roadID").toInt(), 2);
    state.nearbyRoadConditionStore()->dataStoreAppendData({report<ZRNearbyRoadConditionBroadcastInfo>(4)});
    testsupport::processEvents();
    EXPECT_TRUE(page->needsReloadTableView());
    // The table still reports two rows although the store holds three, since the reload is put
    // off.
    EXPECT_EQ(table->numberOfRowsInSection(1), 2);
    window.navigation->popViewControllerAnimated(false);
    testsupport::processEvents();
    EXPECT_FALSE(page->needsReloadTableView());
    EXPECT_EQ(table->numberOfRowsInSection(1), 3);

    // The collected header's read-out button follows the master switch.
    ZRAuthorityBroadCastCustomRoadConditionHeaderView* header = page->customRoadConditionHeaderView();
    ASSERT_TRUE(header);
    state.setVoiceBroadcastEnabled(true);
    EXPECT_EQ(header->voiceButton()->image(),
              GWImageService::imageNamed(QStringLiteral("Roadcondition_SpeechSoundSwitch")));
    // Its panel: 8 points under the bars, 52 from the right edge; a second tap takes it away.
    header->voiceButton()->click();
    ASSERT_TRUE(page->broadcastSwitchView()->isVisible());
    // QRect's right edge is x + width - 1, hence the extra 1: 375 - 52 - 1 = 322. The top is 72,
    // which is 8 points under bars that end at 64.
    EXPECT_EQ(page->broadcastSwitchView()->geometry().topRight(), QPoint(375 - 52 - 1, 72));
    EXPECT_EQ(page->broadcastSwitchView()->broadcastSwitchViewType(), 1);
    testsupport::saveWidgetPicture(&window.window, QStringLiteral("road-lists-page"));
    header->voiceButton()->click();
    EXPECT_FALSE(page->broadcastSwitchView()->isVisible());
}

// The search field sits in the nearby header. Return trims the text and opens the list of all
// roads with it, while the more button opens the same list without a search.
TEST_F(RoadListsTest, TheListsPageSearchesAllRoadsAndStopsTheReadOutUnlessTheMapIsUnderIt)
{
    auto* page =
        openScene<ZRAuthorityBroadcastNewViewController>(QStringLiteral("ZRAuthorityBroadcastViewControllerID"));
    page->tableView()->reloadData();
    ZRRoadSearchField* field = page->nearbyRoadConditionHeaderView()->searchTextField();
    // A tab counts as blank just like a space, so this text is refused and no page opens.
    field->setText(QStringLiteral(" \t "));
    page->textFieldShouldReturn();
    EXPECT_TRUE(featuretest::waitForTip(&window.window, QStringLiteral("搜索内容不能为空")));
    EXPECT_EQ(window.top(), page);
    field->setText(QStringLiteral("  湖滨 南路\t"));
    page->textFieldShouldReturn();
    auto* all = qobject_cast<ZRAllRoadListViewController*>(window.top());
    ASSERT_TRUE(all);
    // Only the ends are trimmed; the space between the two words is part of the search.
    EXPECT_EQ(all->searchString(), QStringLiteral("湖滨 南路"));
    window.navigation->popViewControllerAnimated(false);
    testsupport::processEvents();
    page->nearbyRoadConditionHeaderView()->moreButton()->click();
    all = qobject_cast<ZRAllRoadListViewController*>(window.top());
    ASSERT_TRUE(all);
    EXPECT_TRUE(all->searchString().isEmpty());
    window.navigation->popViewControllerAnimated(false);
    testsupport::processEvents();

    // Above a plain page, leaving stops the read-out; above the road map it goes on.
    QSignalSpy stops(&ZRRoadConditionAppData::shareInstance(), &ZRRoadConditionAppData::readOutStopped);
    window.navigation->popViewControllerAnimated(false);
    testsupport::processEvents();
    EXPECT_EQ(stops.count(), 1);
    // The map page has to be pushed before the lists page, because what lies directly under the
    // lists page decides whether the read-out stops.
    window.push(new ZRRoadBroadcastMainViewController);
    page = openScene<ZRAuthorityBroadcastNewViewController>(QStringLiteral("ZRAuthorityBroadcastViewControllerID"));
    // Signals recorded up to here belong to the first half; clearing them makes the zero below
    // speak for the return to the map alone.
    stops.clear();
    page->locationButtonTouched();
    testsupport::processEvents();
    EXPECT_TRUE(qobject_cast<ZRRoadBroadcastMainViewController*>(window.top()));
    EXPECT_EQ(stops.count(), 0);
}

// Table heights follow the rows at 52 points each up to a limit: four collected rows (4 * 52 =
// 208) and seven nearby ones (7 * 52 = 364). Five and nine rows therefore keep those heights, and
// six nearby rows give 312. With no collected road the area is 68 high for the tip.
TEST_F(RoadListsTest, TheOlderListsPageCapsItsTablesAndShowsFailuresAsTips)
{
    const struct {
        int collected;
        int nearby;
        int collectedHeight;
        int nearbyHeight;
    } cases[] = {{0, 6, 68, 312}, {4, 7, 208, 364}, {5, 9, 208, 364}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.collected);
        // The count is copied into the handler, which stays registered after this pass of the loop
        // has ended.
        servers.platform.route(QByteArray("POST"), CollectionPath, [n = c.collected](const standin::HttpRequest&) {
            return standin::HttpResponse::json(roadListAnswerOf(n));
        });
        servers.platform.route(QByteArray("POST"), NearPath, [n = c.nearby](const standin::HttpRequest&) {
            return standin::HttpResponse::json(roadListAnswerOf(n));
        });
        auto* page =
            openScene<ZRAuthorityBroadcastViewController>(QStringLiteral("ZRAuthorityBroadcastOlderViewControllerID"));
        // The two lists come from separate requests that may finish in either order, so each
        // height has its own wait.
        ASSERT_TRUE(testsupport::waitUntil([&] { return page->nearTabelViewHeightContrain() == c.nearbyHeight; }));
        ASSERT_TRUE(testsupport::waitUntil([&] { return page->collectionViewHeight() == c.collectedHeight; }));
        EXPECT_EQ(page->tipView()->isVisible(), c.collected == 0);
        EXPECT_EQ(page->collectionTableView()->isVisible(), c.collected > 0);
        // The limit applies to the height only: all nine rows are in the table and the extra ones
        // are reached by scrolling.
        EXPECT_EQ(rows(page->nearRoadListTableView()), c.nearby);
        // The distance is sent as text. QJsonValue::toString() gives an empty string for a number,
        // so this check would fail if the type changed.
        EXPECT_EQ(bodyOf(servers.requestsTo(NearPath).last()).value("distance").toString(), QStringLiteral("10"));
        window.navigation->popViewControllerAnimated(false);
        testsupport::processEvents();
    }
    // Both queries fail: each tells its error; the tables stay empty.
    for (const QString& path : {CollectionPath, NearPath}) {
        servers.platform.route(QByteArray("POST"), path, [](const standin::HttpRequest&) {
            return standin::HttpResponse::json(R"({"result_code":2,"result_desc":"服务忙"})");
        });
    }
    auto* page =
        openScene<ZRAuthorityBroadcastViewController>(QStringLiteral("ZRAuthorityBroadcastOlderViewControllerID"));
    // Both failures carry the same text, so the test counts tips: one alone would mean that a
    // query failed silently or that one tip replaced the other.
    ASSERT_TRUE(testsupport::waitUntil(
        [&] { return featuretest::tipTexts(&window.window).count(QStringLiteral("服务忙")) == 2; }));
    EXPECT_EQ(rows(page->nearRoadListTableView()), 0);
    // Its read-out panel is a container the button shows and hides; its location button pops one level.
    page->roadBroadcastButtonTouched();
    EXPECT_TRUE(page->speechSoundView()->isVisible());
    page->locationButtonTouched();
    testsupport::processEvents();
    EXPECT_NE(window.top(), page);
}

// The page is created through the class registry by name, not from the storyboard. It asks for
// channel 269 and hands the result to the news section's list view, whose rows and detail page are
// then used as they are.
TEST_F(RoadListsTest, TheHighSpeedPageShowsChannel269InTheNewsListWithTypedRowsThatOpenTheirDetail)
{
    auto* page = qobject_cast<ZRHighSpeedRoadViewController*>(
        platform::ClassRegistry::shared().create(QStringLiteral("ZRHighSpeedRoadViewController")));
    window.push(page);
    const QString channelPath = QStringLiteral("/civra-api-client-v7/civra/service/v7/getinfolist");
    ASSERT_TRUE(testsupport::waitUntil([&] { return servers.requestsTo(channelPath).size() == 1; }));
    EXPECT_EQ(bodyOf(servers.requestsTo(channelPath).first()).value("chnl_id"), QJsonValue(269));
    EXPECT_EQ(page->govChannelInfo().name, QStringLiteral("高速路况"));
    auto* list = qobject_cast<ZRColumnInfoListView*>(page->newsInfoListView());
    ASSERT_NE(list, nullptr) << "the news section's list view, not a list of titles";
    // The list fills what is left under the 64 points of bars: 667 - 64 = 603 high.
    EXPECT_EQ(list->geometry(), QRect(0, 64, 375, 667 - 64));
    ASSERT_TRUE(testsupport::waitUntil([&] { return !list->voInfoList().isEmpty(); }));
    // Keeps the event loop running a little longer, so that a second load of the same channel
    // would show up in the request count.
    testsupport::runEventLoop(100);
    EXPECT_EQ(servers.requestsTo(channelPath).size(), 1);

    // The rows are the news rows of their types, the first one as tall as its type makes it.
    platform::TableView* table = list->consultationListView();
    const platform::IndexPath first{0, 0};
    EXPECT_NE(qobject_cast<ZRInfoListTableViewCell*>(table->cellForRowAtIndexPath(first)), nullptr);
    // The height is compared with what the cell class computes for this very item, so the check
    // follows the item's type instead of a fixed number.
    EXPECT_EQ(table->rectForRowAtIndexPath(first).height(),
              ZRInfoListTableViewCell::cellHeightWithData(*list->voInfoList().first()));

    // A click on the first row opens its detail.
    const QPoint inRow = table->rectForRowAtIndexPath(first).center().toPoint() - table->contentOffset().toPoint();
    // A real mouse click on the viewport also tests the way from the event to the selection, which
    // calling the selection method directly would skip.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, inRow);
    ASSERT_TRUE(testsupport::waitUntil([&] { return window.top() != page; }));
    auto* detail = qobject_cast<ZRNewsDetailWebViewController*>(window.top());
    ASSERT_NE(detail, nullptr);
}
