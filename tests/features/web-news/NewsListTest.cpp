// The news list of one channel over loopback: the first page, pull-down and load-more with their
// page numbers and first visit times, answers that come too late or lack a part, failures, the
// two refresh controls driven by drags, the list helpers, and what a tap opens.
#include "NewsTestSupport.h"

#include "features/web-news/ZRColumnInfoListView.h"
#include "features/web-news/ZRNewsDetailWebViewController.h"
#include "platform/ClassRegistry.h"
#include "tools/standin/NewsApiStandIn.h"

#include <gtest/gtest.h>

#include <QJsonArray>

namespace {

// Runs the real list view in a window against loopback servers and checks both sides: the JSON
// bodies the servers received and the items the view then holds. The fixture puts one list on a
// pushed page and registers answers that tests can edit or delay. Requests start from
// requestNewsWithChannelInfo or from simulated drags on the table, and since answers arrive later,
// each check is preceded by a wait on a request count, an item count or a refresh control. The
// helper and tap tests fill the list directly instead.
const QString ListRecommendedPath = QStringLiteral("/civra-api-client-v7/civra/service/v7/gethomepageinfo");
const QString ListChannelPath = QStringLiteral("/civra-api-client-v7/civra/service/v7/getinfolist");

ZRChannelInfo newsChannel(qint64 id)
{
    ZRChannelInfo channel;
    channel.id = id;
    return channel;
}

class NewsListTest : public ::testing::Test {
protected:
    // The page is pushed first, so the list hangs in the view of a controller that is already on
    // the navigation stack; the tap test relies on that to find its page and push from it.
    void SetUp() override
    {
        page = new platform::ViewController;
        window.push(page);
        list = new ZRColumnInfoListView(QRect(0, 64, 375, 603), page->view());
        list->show();
        // Each answer's first visit time names its page, so what is stored and sent back shows.
        answerWith([](QJsonObject& answer, const QJsonObject& fields) {
            answer.insert(QStringLiteral("first_visit_time"),
                          QStringLiteral("t%1").arg(fields.value("page_no").toInt()));
        });
    }

    // The news answers, changed by edit and held back by delay(fields) milliseconds.
    void answerWith(std::function<void(QJsonObject& answer, const QJsonObject& fields)> edit,
                    std::function<int(const QJsonObject& fields)> delay = {})
    {
        // Both endpoints get the same handler, so a test need not say which one its channel uses.
        // Tests call this again midway and count on the new handler taking the place of the one
        // from SetUp.
        for (const QString& path : {ListRecommendedPath, ListChannelPath}) {
            standin::PlatformApiStandIn::signedPost(
                servers.platform, path, standin::PlatformApiStandIn::mobileAndIMSI(),
                [edit, delay](const standin::PlatformApiStandIn::Call& call) {
                    // The regular answer is built first and then parsed, edited and written back,
                    // so edit only has to touch the top-level fields it cares about. The lambda
                    // holds edit and delay by value because it runs long after this call has
                    // returned.
                    standin::HttpResponse response = standin::NewsApiStandIn::answer(call);
                    QJsonObject answer = QJsonDocument::fromJson(response.body).object();
                    edit(answer, call.fields);
                    response.body = QJsonDocument(answer).toJson(QJsonDocument::Compact);
                    // An empty std::function tests as false, and calling it would throw, so a
                    // missing delay has to be turned into 0 here.
                    response.delayMs = delay ? delay(call.fields) : 0;
                    return response;
                });
        }
    }
    // Tests index the result by order of arrival: 0 is the first load, 1 the request after it,
    // last() the newest. A body that is not a JSON object comes out as an empty one, so its fields
    // read as missing.
    QList<QJsonObject> sent(const QString& path) const
    {
        QList<QJsonObject> bodies;
        for (const standin::HttpRequest& request : servers.requestsTo(path))
            bodies.append(QJsonDocument::fromJson(request.body).object());
        return bodies;
    }
    // Counts over the whole test, both endpoints together, and is never reset; callers therefore
    // keep a running total.
    int requestCount() const
    {
        return int(servers.requestsTo(ListRecommendedPath).size() + servers.requestsTo(ListChannelPath).size());
    }
    bool waitForRequests(int count)
    {
        // Reaching the count only means that the server has the request. Its answer may still be
        // on the way, so checks on the list need a further wait.
        return testsupport::waitUntil([&] { return requestCount() >= count; });
    }
    bool waitForItems(int count)
    {
        // An exact match that also holds at once if the list already has that many items. Going
        // from 30 to 15 proves a new list, going from 15 to 15 does not, which is why such places
        // add settle().
        return testsupport::waitUntil([&] { return list->voInfoList().size() == count; });
    }
    // Waits until every answer on its way has arrived.
    bool settle()
    {
        return testsupport::waitUntil([&] { return list->requestsInFlight() == 0; }, 5000);
    }
    PRRefreshControl* pullDown() const { return list->pullDownRefreshControl(); }
    PRRefreshControl* loadMore() const { return list->loadMoreRefreshControl(); }

    // A drag past the end of the list: load-more starts while the finger is still down.
    void dragPastTheEnd()
    {
        platform::TableView* table = list->consultationListView();
        // Starting from the lowest resting position makes the whole 30 of the upward drag count as
        // a pull past the end.
        table->setContentOffset(table->maximumContentOffset());
        table->beginDragging();
        table->dragBy(QPointF(0, -30));
        // Checked between dragBy and endDragging, because after the release it could no longer be
        // told when the control started. EXPECT rather than ASSERT lets the drag be ended even if
        // this fails.
        EXPECT_TRUE(loadMore()->isRefreshing()) << "started during the drag";
        EXPECT_EQ(table->contentInset().bottom, 50) << "and took its room below the list before the finger left";
        table->endDragging();
    }
    // The counterpart of dragPastTheEnd with the opposite timing: the control must stay idle
    // during the whole drag and start on release, so the request goes out only after endDragging.
    void pullDownFar()
    {
        platform::TableView* table = list->consultationListView();
        table->setContentOffset(table->minimumContentOffset());
        table->beginDragging();
        table->dragBy(QPointF(0, 300));
        EXPECT_FALSE(pullDown()->isRefreshing()) << "starts when let go";
        table->endDragging();
        EXPECT_TRUE(pullDown()->isRefreshing());
    }

    // Members are destroyed in reverse order, so the window goes before the servers that its pages
    // talk to.
    featuretest::StandInServers servers;
    featuretest::NavigationWindow window;
    // Plain pointers for looking only; the fixture never deletes the page or the list.
    platform::ViewController* page = nullptr;
    ZRColumnInfoListView* list = nullptr;
};

} // namespace

TEST_F(NewsListTest, RecommendedNewsPagesWithSizeOnlyOnTheFirstPageAndSendsTheStoredTime)
{
    list->requestNewsWithChannelInfo(newsChannel(0));
    ASSERT_TRUE(waitForItems(15));
    QJsonObject first = sent(ListRecommendedPath).value(0);
    EXPECT_EQ(first.value("page_no").toInt(), 1);
    EXPECT_EQ(first.value("page_size").toInt(), 15);
    // Tells an explicit null apart from a missing key and from an empty string: the recommended
    // news sends null on a first load, whereas a channel sends "".
    EXPECT_TRUE(first.contains("first_visit_time") && first.value("first_visit_time").isNull());
    EXPECT_EQ(list->firstVisitTime(), QStringLiteral("t1"));
    EXPECT_TRUE(servers.requestsTo(ListChannelPath).isEmpty());

    // The first answer stored t1, so this request must carry t1 while its own answer, for page 2,
    // brings t2.
    dragPastTheEnd();
    ASSERT_TRUE(waitForItems(30));
    const QJsonObject more = sent(ListRecommendedPath).value(1);
    EXPECT_EQ(more.value("page_no").toInt(), 2);
    // A missing key reads as Undefined, for which isNull() is false, so this also requires that
    // page_size is sent, with null as its value.
    EXPECT_TRUE(more.value("page_size").isNull()) << "no size on load-more";
    EXPECT_EQ(more.value("first_visit_time").toString(), QStringLiteral("t1"));
    EXPECT_EQ(list->firstVisitTime(), QStringLiteral("t2"));
    ASSERT_TRUE(testsupport::waitUntil([&] { return !loadMore()->isRefreshing(); }));
    // Index 15 is the first place after the 15 items of page 1, so a page that was put in front or
    // replaced the list would show up here.
    EXPECT_EQ(list->voInfoList().at(15)->id.toInt(), 1016) << "the next page appended in order";

    // A null channel id is the recommended news too.
    list->requestNewsWithChannelInfo(ZRChannelInfo());
    // The list held 30 items, so 15 can only come from a list that was started anew.
    ASSERT_TRUE(waitForItems(15));
    EXPECT_EQ(sent(ListRecommendedPath).size(), 3);
}

TEST_F(NewsListTest, ChannelPagesFollowTheNumberOfItemsShown)
{
    // 22 items in two pages; a third asks for page 3 and, bringing nothing, again for page 3.
    list->requestNewsWithChannelInfo(newsChannel(258));
    ASSERT_TRUE(waitForItems(15));
    QJsonObject first = sent(ListChannelPath).value(0);
    EXPECT_EQ(first.value("chnl_id").toInt(), 258);
    EXPECT_EQ(first.value("page_no").toInt(), 1);
    // Compared as a JSON value because toString() would return an empty text for null as well.
    EXPECT_EQ(first.value("first_visit_time"), QJsonValue(QStringLiteral(""))) << "an empty text on a first load";
    // Accepts a missing page_size as well as a null one; only a real value fails.
    EXPECT_FALSE(first.contains("page_size") && !first.value("page_size").isNull());

    // The expected page is the item count divided by 15, rounded up, plus one: 15 gives 2, 22
    // gives 3. Each answer names its own page in its time, so the second row sends the t2 of page
    // 2 and the third sends the t3 that the empty page 3 brought.
    const struct {
        int itemsBefore;
        int page;
        const char* timeSent;
        int itemsAfter;
    } table[] = {{15, 2, "t1", 22}, {22, 3, "t2", 22}, {22, 3, "t3", 22}};
    // The first load is already counted, so each drag waits for exactly one more request.
    int requests = 1;
    for (const auto& row : table) {
        dragPastTheEnd();
        ASSERT_TRUE(waitForRequests(++requests));
        ASSERT_TRUE(testsupport::waitUntil([&] { return !loadMore()->isRefreshing(); }));
        const QJsonObject body = sent(ListChannelPath).last();
        EXPECT_EQ(body.value("page_no").toInt(), row.page) << row.itemsBefore;
        EXPECT_EQ(body.value("first_visit_time").toString(), QLatin1String(row.timeSent));
        EXPECT_EQ(list->voInfoList().size(), row.itemsAfter);
    }
    EXPECT_EQ(list->firstVisitTime(), QStringLiteral("t3")) << "a page without items still brings its time";

    // 16 items ask for page 3; none for page 1.
    QList<std::shared_ptr<ZRNewsInfo>> sixteen = list->voInfoList().mid(0, 16);
    // Replaces the items behind the table's back, so the table has to be reloaded before the drag
    // measures where its end is.
    list->setVoInfoList(sixteen);
    list->consultationListView()->reloadData();
    dragPastTheEnd();
    ASSERT_TRUE(waitForRequests(++requests));
    // 16 items are one full page and one item of the next, which counts as two pages, so page 3 is
    // asked for.
    EXPECT_EQ(sent(ListChannelPath).last().value("page_no").toInt(), 3);
    ASSERT_TRUE(testsupport::waitUntil([&] { return !loadMore()->isRefreshing(); }));

    list->requestNewsWithChannelInfo(newsChannel(12345)); // a channel without news
    ASSERT_TRUE(waitForItems(0));
    dragPastTheEnd();
    // Two more requests: the first page of channel 12345 and the load-more. Both ask for page 1,
    // so only the count shows that the drag sent one of its own.
    ASSERT_TRUE(waitForRequests(requests + 2));
    EXPECT_EQ(sent(ListChannelPath).last().value("page_no").toInt(), 1);
}

TEST_F(NewsListTest, PullDownReloadsTheFirstPageWithoutATime)
{
    list->requestNewsWithChannelInfo(newsChannel(257));
    ASSERT_TRUE(waitForItems(15));
    dragPastTheEnd();
    ASSERT_TRUE(waitForItems(30));
    pullDownFar();
    // The list shrinks from 30 to 15, which shows that the page replaced the items and was not
    // appended.
    ASSERT_TRUE(waitForItems(15));
    const QJsonObject body = sent(ListChannelPath).last();
    EXPECT_EQ(body.value("page_no").toInt(), 1);
    EXPECT_EQ(body.value("chnl_id").toInt(), 257);
    // A pull-down sends null, unlike the empty text of a first channel load, and not the time
    // stored from the earlier pages.
    EXPECT_TRUE(body.contains("first_visit_time") && body.value("first_visit_time").isNull());
    EXPECT_TRUE(testsupport::waitUntil([&] { return !pullDown()->isRefreshing(); }));
}

TEST_F(NewsListTest, AnOlderAnswerOnlyEndsTheControlThatStartedIt)
{
    // Load-more answers of page 2 and every answer of channel 257 come late.
    answerWith([](QJsonObject&, const QJsonObject&) {},
               [](const QJsonObject& fields) {
                   // The conditional binds last, so either match gives 700 and everything else
                   // answers at once. That makes a newer request overtake an older one in a fixed
                   // order.
                   return fields.value("page_no").toInt() == 2 || fields.value("chnl_id").toInt() == 257 ? 700 : 0;
               });
    list->requestNewsWithChannelInfo(newsChannel(258));
    ASSERT_TRUE(waitForItems(15));

    // A pull-down while page 2 is on its way: the late page is not appended to the new list.
    dragPastTheEnd();
    // Page 2 must have reached the server before the pull-down starts, otherwise there would be no
    // older answer to arrive late.
    ASSERT_TRUE(waitForRequests(2));
    pullDownFar();
    ASSERT_TRUE(waitForRequests(3));
    // The pull-down is answered first and page 2 about 700 ms later, so both controls are idle
    // only after the outdated answer has ended the load-more control.
    ASSERT_TRUE(
        testsupport::waitUntil([&] { return !loadMore()->isRefreshing() && !pullDown()->isRefreshing(); }, 3000));
    ASSERT_TRUE(settle());
    // Page 2 of this channel has 7 items, so a late append would leave 22.
    EXPECT_EQ(list->voInfoList().size(), 15);

    // A channel change while the old channel's first page is on its way.
    list->requestNewsWithChannelInfo(newsChannel(257));
    list->requestNewsWithChannelInfo(newsChannel(266));
    ASSERT_TRUE(waitForItems(15));
    // Channel 266 answers at once and 257 only later. Without this wait the checks could pass
    // before the outdated answer had its chance to overwrite the list.
    ASSERT_TRUE(settle());
    EXPECT_EQ(list->voInfoList().first()->chnl_id.toInt(), 266);
    EXPECT_EQ(list->channelInfo().channelID(), 266);
    // First load, load-more, pull-down and one request for each of the two channel changes.
    ASSERT_EQ(servers.requestsTo(ListChannelPath).size(), 5);

    // A pull-down of the old channel answers after the change: it ends its control, nothing else.
    list->requestNewsWithChannelInfo(newsChannel(257));
    ASSERT_TRUE(settle());
    ASSERT_EQ(list->voInfoList().first()->chnl_id.toInt(), 257);
    pullDownFar();
    list->requestNewsWithChannelInfo(newsChannel(266));
    // The control belongs to the delayed pull-down of channel 257, so it stays on after the change
    // to 266 until that older answer comes in.
    ASSERT_TRUE(testsupport::waitUntil([&] { return !pullDown()->isRefreshing(); }, 3000));
    ASSERT_TRUE(settle());
    EXPECT_EQ(list->voInfoList().first()->chnl_id.toInt(), 266);
}

TEST_F(NewsListTest, AnAnswerWithoutTimeOrItemsChangesNoListAndFailuresOnlyEndTheControl)
{
    list->requestNewsWithChannelInfo(newsChannel(257));
    ASSERT_TRUE(waitForItems(15));
    // The rows run in order on one list and build on each other: the time starts as t1, becomes
    // kept, then kept2, and the refused answer must leave kept2 in place. The item count stays 15
    // throughout.
    const struct {
        const char* what;
        std::function<void(QJsonObject&)> edit;
        QString timeAfter;
    } table[] = {
        {"no time", [](QJsonObject& a) { a.remove("first_visit_time"); }, QStringLiteral("t1")},
        {"no items",
         [](QJsonObject& a) {
             a.remove("data");
             a.insert("first_visit_time", "kept");
         },
         QStringLiteral("kept")},
        {"items not a list",
         [](QJsonObject& a) {
             a.insert("data", "x");
             a.insert("first_visit_time", "kept2");
         },
         QStringLiteral("kept2")},
        {"refused",
         [](QJsonObject& a) {
             a.insert("result_code", 1);
             a.insert("result_desc", "暂无数据");
         },
         QStringLiteral("kept2")},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.what);
        // The edit is copied into the handler, which the server keeps after this loop has moved on
        // to the next row.
        answerWith([edit = row.edit](QJsonObject& answer, const QJsonObject&) { edit(answer); });
        // The wait is inside the captured stretch because the message is printed when the answer
        // arrives, not when the drag ends. A failing ASSERT leaves only the lambda, and the checks
        // below still run.
        const QStringList console = testsupport::consoleDuring([&] {
            pullDownFar();
            ASSERT_TRUE(testsupport::waitUntil([&] { return !pullDown()->isRefreshing(); }, 3000));
        });
        EXPECT_EQ(list->voInfoList().size(), 15);
        EXPECT_EQ(list->firstVisitTime(), row.timeAfter);
        if (QLatin1String(row.what) == QLatin1String("refused")) {
            EXPECT_TRUE(console.filter(QStringLiteral("error :暂无数据")).size() == 1)
                << console.join('\n').toStdString();
        }
    }
}

TEST_F(NewsListTest, HelpersOverTheItemsShown)
{
    EXPECT_EQ(list->heightOfTableView(), 0);
    const auto a = newstest::item({.type = 3, .id = 1});
    const auto b = newstest::item({.type = 3, .id = 2});
    // Same id as b but another title, to show that the helpers below go by id and not by item.
    const auto b2 = newstest::item({.type = 3, .title = QStringLiteral("另一个"), .id = 2});
    list->setVoInfoList({a, b});
    list->setInfoVOListWithTime({1, 2, 3});
    // The cells' own heights plus a fixed 96, with three times set; the small tolerance allows for
    // rounding in the sum.
    EXPECT_NEAR(list->heightOfTableView(),
                ZRInfoListTableViewCell::cellHeightWithData(*a) + ZRInfoListTableViewCell::cellHeightWithData(*b) + 96,
                1e-6);

    // New items are those before the first one of the reference first page (by display part).
    EXPECT_EQ(list->numberOfInfoRefresh({a, b, b2}), 3) << "without a reference page";
    list->setFirstPageOfInfo({b});
    // Only a stands before b, the first item of the reference page, so the count is 1. In the next
    // line b does not occur, so the whole list of one counts as new.
    EXPECT_EQ(list->numberOfInfoRefresh({a, b, b2}), 1);
    EXPECT_EQ(list->numberOfInfoRefresh({a}), 1);

    // Repeats at the end go, with every item of their id; others stay.
    list->setVoInfoList({b, a, b2});
    // The last item has id 2, which is not among the added ones, so the walk stops at once and
    // nothing goes.
    list->removeRepeatInfoWithAddInfo({newstest::item({.id = 9})});
    EXPECT_EQ(list->voInfoList().size(), 3);
    // The last item b2 shares id 2 with the added b, so it goes and takes the b at the front with
    // it; a is then last, does not match, and ends the walk.
    list->removeRepeatInfoWithAddInfo({b});
    ASSERT_EQ(list->voInfoList().size(), 1);
    EXPECT_EQ(list->voInfoList().first(), a);
    // The last item goes even without an id, so the walk ends.
    auto noID = newstest::item({});
    noID->id = QVariant();
    list->setVoInfoList({a, noID});
    list->removeRepeatInfoWithAddInfo({noID});
    EXPECT_EQ(list->voInfoList().size(), 1);
}

TEST_F(NewsListTest, ATapOpensTheVotePageForVoteLinksElseTheDetailPageOfTheSameItem)
{
    const auto news = newstest::item({.type = 3, .id = 5});
    const auto vote = newstest::item({.type = 3, .id = 6});
    // The web_type in the link is what makes this item a vote; its type is the same as that of the
    // plain news item.
    vote->wap_url = QStringLiteral("http://127.0.0.1:1/vote?web_type=banner_adv_type&x=1");
    list->setVoInfoList({news, vote});
    list->consultationListView()->reloadData();
    EXPECT_EQ(list->viewController(), page);

    // No vote page yet: the link is only written down.
    const QStringList console = testsupport::consoleDuring([&] {
        list->didSelectRowAtIndexPath(list->consultationListView(), {0, 1});
    });
    EXPECT_EQ(window.top(), page);
    EXPECT_FALSE(console.filter(QStringLiteral("web_type=banner_adv_type")).isEmpty());

    // The vote page is looked up by class name at the time of the tap, so registering a plain
    // controller under that name is enough for the same tap to open a page.
    platform::ClassRegistry::shared().registerClass(ZRNewsDetailWebViewController::VotePageClassName,
                                                    [] { return new platform::ViewController; });
    list->didSelectRowAtIndexPath(list->consultationListView(), {0, 1});
    platform::ViewController* votePage = window.top();
    // The registry is shared by all tests, so the class is taken out before the ASSERT below could
    // end this one early.
    platform::ClassRegistry::shared().unregisterClass(ZRNewsDetailWebViewController::VotePageClassName);
    ASSERT_NE(votePage, page);
    EXPECT_EQ(votePage->property("webPageURLString").toString(), vote->wap_url);
    EXPECT_EQ(votePage->property("target").value<QObject*>(), page);
    EXPECT_FALSE(votePage->hidesBottomBarWhenPushed());
    // Puts the list's page back on top, so the next tap starts from the same place.
    window.navigation->popViewControllerAnimated(false);

    list->didSelectRowAtIndexPath(list->consultationListView(), {0, 0});
    auto* detail = qobject_cast<ZRNewsDetailWebViewController*>(window.top());
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->title(), QStringLiteral("新闻资讯"));
    EXPECT_TRUE(detail->hidesBottomBarWhenPushed());
    // Compares shared pointers, so an equal copy would fail; changes made on the detail page reach
    // the item in the list.
    EXPECT_EQ(detail->newsInfo(), news) << "the list's own item, not a copy";
    EXPECT_FALSE(list->consultationListView()->indexPathForSelectedRow().has_value());
}
