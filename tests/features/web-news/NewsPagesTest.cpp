// The news pager, the government releases page and the collected news over the stand-in: which
// tab opens marked and what it loads, the analytics events of taps and swipes, the tab geometry,
// and removals that always reach the current collection.
#include "NewsTestSupport.h"

#include "features/web-news/ZRColumnInfoListView.h"
#include "features/web-news/ZRGovernmentNewsInfoViewController.h"
#include "features/web-news/ZRMyNewsInfoViewController.h"
#include "features/web-news/ZRNewsDetailWebViewController.h"
#include "features/web-news/ZRNewsInfoViewController.h"
#include "platform/ClassRegistry.h"
#include "platform/ImageLoader.h"
#include "platform/ViewTag.h"

#include <gtest/gtest.h>

namespace {

// Pushes real pages into a test window and checks them through three channels: the requests the
// loopback servers receive, the analytics events recorded, and the geometry and colours of the
// views. Pager tests open a page with or without a channel, then tap tabs or imitate swipes and
// wait for the request each one causes. The collected news tests work on the one shared ZRAppData
// instance instead, changing its list both through the pages and behind their backs, and check
// that a page follows it each time it appears.
const QString PagerRecommendedPath = QStringLiteral("/civra-api-client-v7/civra/service/v7/gethomepageinfo");
const QString PagerChannelPath = QStringLiteral("/civra-api-client-v7/civra/service/v7/getinfolist");
// The colour of the marked tab; all the others must have the grey below.
const QColor NewsTabOrange(252, 113, 36);
const QColor NewsTabGrey(85, 85, 85);

class NewsPagerTest : public ::testing::Test {
protected:
    // The channel is handed over before the push because it decides the marked tab and the first
    // request. Without a value the setter is not called at all, which is a case of its own and not
    // the same as channel 0.
    ZRNewsInfoViewController* open(std::optional<qint64> channel)
    {
        auto* pager = new ZRNewsInfoViewController;
        if (channel) {
            ZRChannelInfo info;
            info.id = *channel;
            pager->setCurrentChannelInfo(info);
        }
        window.push(pager);
        return pager;
    }
    // Grouped by endpoint, not by time: all recommended requests come first, so last() need not be
    // the newest. Use lastNewsRequest() for that. The path is added to each body so that a test
    // can tell the endpoints apart.
    QList<QJsonObject> sent() const
    {
        QList<QJsonObject> bodies;
        for (const QString& path : {PagerRecommendedPath, PagerChannelPath}) {
            for (const standin::HttpRequest& request : servers.requestsTo(path)) {
                QJsonObject body = QJsonDocument::fromJson(request.body).object();
                body.insert(QStringLiteral("path"), path);
                bodies.append(body);
            }
        }
        return bodies;
    }
    bool waitForRequests(int count)
    {
        return testsupport::waitUntil([&] { return sent().size() >= count; });
    }
    // The channel of the last request (0 for the recommended news).
    qint64 lastChannel() const
    {
        // Recommended requests carry no channel to compare, so they are mapped to 0. Without any
        // news request the result is 0 as well, so callers wait for a request first.
        const standin::HttpRequest request = lastNewsRequest();
        const QJsonObject last = request.path == PagerRecommendedPath ? QJsonObject{{"chnl_id", 0}}
                                                                      : QJsonDocument::fromJson(request.body).object();
        return last.value("chnl_id").toInteger();
    }
    // The last news request (pictures left out).
    standin::HttpRequest lastNewsRequest() const
    {
        standin::HttpRequest last;
        // Walks all requests of the platform server in the order they came in and keeps
        // overwriting, so the newest match is left at the end.
        for (const standin::HttpRequest& request : servers.platform.requests())
            if (request.path == PagerRecommendedPath || request.path == PagerChannelPath)
                last = request;
        return last;
    }
    // Setting the offset alone does not tell the pager that a swipe has come to rest, so the
    // callback is called by hand afterwards. The page width of 375 is fixed here, so this fits
    // only the default screen.
    void swipeTo(ZRNewsInfoViewController* pager, int index)
    {
        pager->contextScrollView()->setContentOffset(QPointF(index * 375.0, 0));
        pager->scrollViewDidEndDecelerating(pager->contextScrollView());
    }

    // Declared before the window so that the servers outlive the pages, which may still have
    // requests running when the window is destroyed.
    featuretest::StandInServers servers;
    featuretest::NavigationWindow window;
    newstest::Events events;
};

} // namespace

TEST_F(NewsPagerTest, TheOpenersChannelMarksItsTabAndOnlyThatListLoadsIt)
{
    // 258 belongs to the third tab. 268 belongs to no tab, so the first one is marked but still
    // loads 268. Without a channel the first tab is marked too, this time with the recommended
    // news.
    const struct {
        std::optional<qint64> channel;
        int marked;
        QString path;
        qint64 sentChannel;
    } table[] = {
        {258, 2, PagerChannelPath, 258},
        {268, 0, PagerChannelPath, 268},
        {std::nullopt, 0, PagerRecommendedPath, 0},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.channel.value_or(-1));
        // The servers live through all rows, so without this the check for exactly one request
        // would count those of earlier pagers.
        servers.platform.clearRequests();
        ZRNewsInfoViewController* pager = open(row.channel);
        EXPECT_EQ(pager->title(), QStringLiteral("新闻资讯"));
        EXPECT_EQ(pager->currentcolumnClickedButtonTag(), 60000 + row.marked);
        // Each list fills one screen width: the tab at index 2 puts the pager at 750 of a content
        // width of 1500.
        EXPECT_EQ(pager->contextScrollView()->contentOffset(), QPointF(row.marked * 375.0, 0));
        EXPECT_EQ(pager->contextScrollView()->contentSize(), QSizeF(4 * 375.0, pager->contextScrollView()->height()));
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(pager->tabButton(i)->titleColor(), i == row.marked ? NewsTabOrange : NewsTabGrey) << i;
        const QRect tab = pager->columnListScrollView()->frameInContent(pager->tabButton(row.marked));
        // Both frames are taken in the coordinates of the bar's content, so the line can be
        // compared with its tab however far the bar is scrolled.
        EXPECT_EQ(pager->columnListScrollView()->frameInContent(pager->channelLineLabel()),
                  QRect(tab.x(), 39, tab.width(), 1));

        // Waiting for the items before counting gives the other three lists time to send a request
        // if they wrongly would.
        ASSERT_TRUE(testsupport::waitUntil([&] { return pager->listView(row.marked)->voInfoList().size() == 15; }));
        ASSERT_EQ(sent().size(), 1) << "only the marked list asks";
        EXPECT_EQ(sent().first().value("path").toString(), row.path);
        EXPECT_EQ(lastChannel(), row.sentChannel);
        for (int i = 0; i < 4; ++i)
            if (i != row.marked) {
                EXPECT_TRUE(pager->listView(i)->voInfoList().isEmpty()) << i;
            }
        window.navigation->popViewControllerAnimated(false);
        // Lets work queued by the popped pager run now rather than in the middle of the next row.
        testsupport::processEvents();
    }
    EXPECT_TRUE(events.take().isEmpty()) << "opening sends no event";
}

TEST_F(NewsPagerTest, TapsAndSwipesSendTheEventOfTheTabMarkedBeforeAndReloadTheChosenList)
{
    ZRNewsInfoViewController* pager = open(std::nullopt);
    ASSERT_TRUE(waitForRequests(1));
    // The event names the tab being left, not the one chosen: the first tap goes from tab 0 to tab
    // 2 and sends the event of tab 0, and tapping tab 2 again sends that of tab 2. The channel, in
    // contrast, is that of the chosen tab. Rows depend on each other, since each starts from the
    // tab the one before it marked.
    const struct {
        const char* action;
        int target;
        const char* event;
        qint64 channel;
    } table[] = {
        {"tap", 2, "E_C_service_hotNewsClick", 258},
        {"tap", 2, "E_C_service_worldNewsClick", 258}, // the marked tab again reloads
        {"swipe", 1, "E_C_service_worldNewsClick", 256},
        {"swipe", 1, "E_C_service_zrKnowsClick", 256}, // coming to rest where it started
        {"tap", 3, "E_C_service_zrKnowsClick", 266},
        {"tap", 0, "E_C_service_liveEnjoymentClick", 257}, // no longer the recommended news
    };
    // The request sent on opening is already counted; each row must add one, even where the marked
    // tab does not change.
    int requests = 1;
    for (const auto& row : table) {
        SCOPED_TRACE(std::string(row.action) + " " + std::to_string(row.target));
        if (QLatin1String(row.action) == QLatin1String("tap"))
            pager->tabButton(row.target)->click();
        else
            swipeTo(pager, row.target);
        // Read before any waiting, so the event has to be sent within the click or swipe itself.
        // The list must hold exactly one entry, so a second event for the same action would fail.
        EXPECT_EQ(events.take(), QStringList{QLatin1String(row.event)});
        EXPECT_EQ(pager->currentcolumnClickedButtonTag(), 60000 + row.target);
        EXPECT_EQ(pager->contextScrollView()->contentOffset().x(), row.target * 375.0);
        EXPECT_EQ(pager->tabButton(row.target)->titleColor(), NewsTabOrange);
        EXPECT_EQ(pager->columnListScrollView()->frameInContent(pager->channelLineLabel()).x(),
                  pager->columnListScrollView()->frameInContent(pager->tabButton(row.target)).x());
        ASSERT_TRUE(waitForRequests(++requests));
        EXPECT_EQ(lastChannel(), row.channel);
        // Choosing a tab starts its list over, so page 1 is asked for even when the list already
        // shows items.
        EXPECT_EQ(QJsonDocument::fromJson(lastNewsRequest().body).object().value("page_no").toInt(), 1);
    }
    ASSERT_TRUE(testsupport::waitUntil([&] { return pager->listView(0)->voInfoList().size() == 15; }));
    // The picture is saved for viewing, so the thumbnails have to be loaded before it is taken.
    ASSERT_TRUE(testsupport::waitUntil([] { return platform::ImageLoader::shared().pendingDownloads() == 0; }));
    testsupport::processEvents();
    testsupport::saveWidgetPicture(&window.window, QStringLiteral("news-pager"));
}

TEST_F(NewsPagerTest, OnANarrowScreenTheTabsAre73WideAndTheTabBarStays)
{
    // Has to come before the pager is opened, since the pager is laid out for the width it finds
    // then.
    newstest::ScreenWidth screen(320);
    ZRNewsInfoViewController* pager = open(258);
    platform::ScrollView* bar = pager->columnListScrollView();
    // A margin of 14 on both sides leaves 320 - 28 = 292, and a quarter of that is the 73 of each
    // tab.
    EXPECT_EQ(bar->geometry(), QRect(14, 64, 292, 40));
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(bar->frameInContent(pager->tabButton(i)), QRect(73 * i, 7, 73, 24)) << i;
        EXPECT_EQ(pager->tabButton(i)->text(), ZRNewsInfoViewController::tabChannels().at(i).name);
        // The tag is the tab's index plus 60000, the same number that
        // currentcolumnClickedButtonTag() reports.
        EXPECT_EQ(platform::ViewTag::tag(pager->tabButton(i)), 60000 + i);
    }
    // 20 more than the visible 292, so the bar has room to scroll; the loop below checks that
    // choosing a tab nevertheless leaves it at 0.
    EXPECT_EQ(bar->contentSize().width(), 312);
    // The order jumps between both ends and the middle, so the offset is checked after long and
    // short moves in both directions.
    for (int i : {3, 0, 2, 1}) {
        pager->tabButton(i)->click();
        EXPECT_EQ(bar->contentOffset(), QPointF(0, 0));
        EXPECT_EQ(pager->contextScrollView()->contentOffset().x(), i * 320.0);
    }
}

TEST_F(NewsPagerTest, TheGovernmentPageListsChannel268)
{
    auto* page = new ZRGovernmentNewsInfoViewController;
    window.push(page);
    EXPECT_EQ(page->title(), QStringLiteral("政务发布"));
    // The list starts below the top 64 and takes the remaining 603 of a screen 667 high.
    EXPECT_EQ(page->newsInfoListView()->geometry(), QRect(0, 64, 375, 603));
    EXPECT_EQ(page->govChannelInfo().name, QStringLiteral("政务发布"));
    // Nothing but the push has happened so far, so the page must ask for its channel by itself.
    ASSERT_TRUE(waitForRequests(1));
    const QJsonObject body = sent().first();
    EXPECT_EQ(body.value("path").toString(), PagerChannelPath);
    EXPECT_EQ(body.value("chnl_id").toInt(), 268);
    EXPECT_EQ(body.value("page_no").toInt(), 1);
    // The empty text marks an ordinary first load of a channel; null would mean a pull-down.
    EXPECT_EQ(body.value("first_visit_time"), QJsonValue(QStringLiteral("")));
    ASSERT_TRUE(testsupport::waitUntil([&] { return page->newsInfoListView()->voInfoList().size() == 15; }));
}

namespace {

// Reuses the servers, window and event recorder of the pager tests and adds the collection. That
// collection lives in the shared ZRAppData and outlasts a single test, so each test sets the list
// it needs before opening the page.
class CollectedNewsTest : public NewsPagerTest {
protected:
    static ZRNewsInfo collected(qint64 id, const QString& title, int type = 3)
    {
        // item() hands out a shared pointer, while the collection holds values, so the item is
        // copied out here and the copy is marked as collected.
        ZRNewsInfo news =
            *newstest::item({.type = type, .title = title, .source = QStringLiteral("城市日报"), .id = id});
        news.isCollect = true;
        return news;
    }
    ZRMyNewsInfoViewController* openCollected()
    {
        auto* page = new ZRMyNewsInfoViewController;
        window.push(page);
        return page;
    }
    // Goes the way a user does: reveal the button, then press it. The cell is fetched after the
    // button is revealed, and events are processed at the end so that callers see the final rows.
    // A failed ASSERT leaves only this helper, not the calling test.
    static void swipeAndDelete(ZRMyNewsInfoViewController* page, int row)
    {
        platform::TableView* table = page->consultationListView();
        table->showDeleteConfirmation({0, row});
        platform::TableViewCell* cell = table->cellForRowAtIndexPath({0, row});
        ASSERT_TRUE(cell && cell->deleteConfirmationButton());
        cell->deleteConfirmationButton()->click();
        testsupport::processEvents();
    }
    // Keeps the order of the collection, so tests can also check where an entry was added.
    static QList<qint64> collectedIDs()
    {
        QList<qint64> ids;
        for (const ZRNewsInfo& news : ZRAppData::shareInstance().userCollectNewsList)
            ids << news.id.toLongLong();
        return ids;
    }
};

} // namespace

TEST_F(CollectedNewsTest, ASwipeRemovesEveryEntryOfThatIdFromTheCollectionOfTheMoment)
{
    ZRAppData& data = ZRAppData::shareInstance();
    // Two entries share id 1, so deleting the first row must remove both and leave only id 2.
    data.userCollectNewsList = {collected(1, "甲"), collected(2, "乙"), collected(1, "甲的另一份")};
    ZRMyNewsInfoViewController* page = openCollected();
    EXPECT_EQ(page->consultationListView()->numberOfRowsInSection(0), 3);
    testsupport::saveWidgetPicture(&window.window, QStringLiteral("news-collected"));
    swipeAndDelete(page, 0);
    EXPECT_EQ(collectedIDs(), QList<qint64>{2});
    EXPECT_EQ(page->consultationListView()->numberOfRowsInSection(0), 1);

    // A login puts another list in place: the page shows it and removes from it.
    data.userCollectNewsList = QList<ZRNewsInfo>{collected(3, "丙"), collected(4, "丁")};
    // Covering the page and uncovering it again makes it appear anew, which is when it has to pick
    // up the replaced list.
    window.push(new platform::ViewController);
    window.navigation->popViewControllerAnimated(false);
    testsupport::processEvents();
    ASSERT_EQ(page->consultationListView()->numberOfRowsInSection(0), 2) << "reloaded on appearing";
    // Row 1 of the new list is id 4, so id 3 must remain; an index into the old list would not
    // lead to that result.
    swipeAndDelete(page, 1);
    EXPECT_EQ(collectedIDs(), QList<qint64>{3});
}

TEST_F(CollectedNewsTest, ItemsOpenTheirPagesAndWhatTheDetailPageTakesBackIsGoneOnReturn)
{
    ZRAppData& data = ZRAppData::shareInstance();
    // Shared by all tests and set back at the end, so that later ones start logged out.
    data.isLogin = true;
    ZRNewsInfo vote = collected(8, "投票");
    // The web_type in the link sends this entry to the vote page, while the other one opens the
    // detail page.
    vote.wap_url = QStringLiteral("http://127.0.0.1:1/vote.html?web_type=banner_adv_type");
    data.userCollectNewsList = {collected(7, "已收藏"), vote};
    ZRMyNewsInfoViewController* page = openCollected();

    platform::ClassRegistry::shared().registerClass(ZRNewsDetailWebViewController::VotePageClassName,
                                                    [] { return new platform::ViewController; });
    page->didSelectRowAtIndexPath(page->consultationListView(), {0, 1});
    platform::ViewController* votePage = window.top();
    // Taken out as soon as the tap has used it, because the registry is shared and other tests
    // expect no vote page.
    platform::ClassRegistry::shared().unregisterClass(ZRNewsDetailWebViewController::VotePageClassName);
    EXPECT_EQ(votePage->property("target").value<QObject*>(), page);
    EXPECT_EQ(votePage->property("webPageURLString").toString(), vote.wap_url);
    window.navigation->popViewControllerAnimated(false);
    testsupport::processEvents();

    page->didSelectRowAtIndexPath(page->consultationListView(), {0, 0});
    auto* detail = qobject_cast<ZRNewsDetailWebViewController*>(window.top());
    ASSERT_NE(detail, nullptr);
    EXPECT_TRUE(detail->hidesBottomBarWhenPushed());
    EXPECT_TRUE(detail->collectNewsButton()->isSelected());
    // The button is selected, so the click takes the entry back. The collection must change at
    // once, before the page underneath appears again.
    detail->collectNewsButton()->click();
    EXPECT_EQ(collectedIDs(), QList<qint64>{8});
    window.navigation->popViewControllerAnimated(false);
    testsupport::processEvents();
    // The page had two rows when it was covered, so one row shows that it reloaded on return.
    EXPECT_EQ(page->consultationListView()->numberOfRowsInSection(0), 1);

    // Collected again on a detail page, it comes back at the end.
    auto again = std::make_shared<ZRNewsInfo>(collected(7, "已收藏"));
    // Id 7 is no longer in the collection, so no row could open it and the detail page is built by
    // hand.
    detail = new ZRNewsDetailWebViewController(QStringLiteral("新闻资讯"), again);
    window.push(detail);
    // The item still says isCollect, yet the button is not selected: the state comes from the
    // shared collection, which no longer has id 7.
    EXPECT_FALSE(detail->collectNewsButton()->isSelected());
    detail->collectNewsButton()->click();
    window.navigation->popViewControllerAnimated(false);
    testsupport::processEvents();
    // The new entry goes behind 8 although 7 stood first before. The extra parentheses keep the
    // macro from splitting the list at its comma.
    EXPECT_EQ(collectedIDs(), (QList<qint64>{8, 7}));
    EXPECT_EQ(page->consultationListView()->numberOfRowsInSection(0), 2);
    data.isLogin = false;
}
