// The paging of station lists over the loopback station's live channel list (12 channels):
// pages of ten from "start" 0, the end from the negation of "is_end", a failed load-more that
// asks for the same page again, a pull-down after the end, and a grid with the load guard and end hook.
#include "platform/RefreshFooter.h"
#include "platform/RefreshHeader.h"
#include "platform/ScrollView.h"
#include "platform/TableView.h"
#include "services/station/QNPagedList.h"
#include "tests/services/station/support/StationTestSupport.h"
#include "tests/support/TestHelpers.h"
#include "tools/standin/VideoApiStandIn.h"

#include <gtest/gtest.h>

#include <QLabel>

using standin::HttpRequest;
using standin::HttpResponse;

namespace {

class PagedList : public ::testing::Test {
protected:
    void SetUp() override
    {
        api = standin::StationApiStandIn::install(station.server, station.keys);
        standin::VideoApiStandIn::install(station.server, *api);
    }

    // The first callback gets a page of records and either replaces the ids or appends to them;
    // the second empties them. Calling this again destroys the table of the earlier call, so a
    // list from that call must no longer be used.
    QNPagedList* makeList(QNPagedList::Options options = liveList())
    {
        table = std::make_unique<platform::TableView>();
        table->resize(375, 600);
        auto* list = new QNPagedList(
            table.get(), options,
            [this](const QJsonObject&, const QJsonArray& records, bool replace) {
                // "replace" is true for a first page. Without the clear, a refresh would leave the
                // old ids in front of the new ones.
                if (replace)
                    ids.clear();
                for (const QJsonValue& record : records)
                    ids << record.toObject().value(QLatin1String("channel_id")).toString();
                ++pages;
            },
            [this] { ids.clear(); });
        return list;
    }

    static QNPagedList::Options liveList()
    {
        QNPagedList::Options options;
        options.modulePath = QStringLiteral("video/live_list");
        options.listKey = QStringLiteral("lives");
        options.failureHint = QStringLiteral("网络不给力!");
        options.endTip = QStringLiteral("已显示全部内容");
        return options;
    }

    // Gives the "start" and "count" of each live list request in the order they were received.
    // Failed requests are included, which is what lets the tests see a page being asked for twice.
    QList<QPair<QString, QString>> requested() const
    {
        QList<QPair<QString, QString>> pages;
        for (const HttpRequest& request : station.server.requestsTo(QStringLiteral("/api/video/live_list.json"))) {
            const QUrlQuery form = request.form();
            pages.append({form.queryItemValue(QStringLiteral("start")), form.queryItemValue(QStringLiteral("count"))});
        }
        return pages;
    }

    // Runs a refresh action and waits for the answer of the request it sends.
    void settle(QNPagedList* list, const std::function<void()>& action)
    {
        // Counted before the action runs, so that a request sent at once is still seen as new.
        const qsizetype before = station.server.requests().size();
        action();
        // Both conditions are needed: the request reaches the server before the list has handled
        // the answer, and a pending start below 0 alone would already be true before anything was
        // sent. An action that sends nothing therefore makes this time out.
        ASSERT_TRUE(testsupport::waitUntil(
            [&] { return station.server.requests().size() > before && list->pendingStart() < 0; }));
        testsupport::processEvents();
    }

    QString footerTip() const
    {
        // The cast gives null when there is no footer view or when it is no label, and both count
        // as no tip.
        auto* label = qobject_cast<QLabel*>(table->tableFooterView());
        return label ? label->text() : QString();
    }

    // Members are destroyed in reverse order, so the table goes before the station that serves it.
    stationtest::StationFixture station;
    standin::StationApiStandIn* api = nullptr;
    std::unique_ptr<platform::TableView> table;
    QStringList ids;
    int pages = 0;
};

} // namespace

TEST_F(PagedList, PagesOfTenUntilIsEndTurnsFalse)
{
    QNPagedList* list = makeList();
    settle(list, [list] { list->setupRefresh(true); });
    EXPECT_EQ(ids.size(), 10);
    EXPECT_EQ(ids.first(), "201");
    EXPECT_FALSE(list->isEnd()); // "is_end" true: more follow
    // The next start is 0 plus the ten rows received. The second page then starts at 10 and brings
    // the remaining two channels, 201 to 212 in all.
    EXPECT_EQ(list->nextStart(), 10);
    EXPECT_TRUE(footerTip().isEmpty());

    settle(list, [list] { list->pullUp(); });
    EXPECT_EQ(ids.size(), 12);
    EXPECT_EQ(ids.last(), "212");
    EXPECT_TRUE(list->isEnd());
    EXPECT_TRUE(list->footer()->isHidden());
    EXPECT_EQ(footerTip(), "已显示全部内容");

    // After the end a load-more asks for nothing.
    list->pullUp();
    // settle cannot be used here because it waits for a new request, and none may come. Handling
    // the events gives an unwanted one the chance to show up.
    testsupport::processEvents();
    const QList<QPair<QString, QString>> expected = {{"0", "10"}, {"10", "10"}};
    EXPECT_EQ(requested(), expected);
}

TEST_F(PagedList, FailedOrRefusedLoadMoreAsksForTheSamePageAgain)
{
    QNPagedList* list = makeList();
    settle(list, [list] { list->setupRefresh(true); });

    station.server.route(QStringLiteral("/api/video/live_list.json"),
                         [](const HttpRequest&) { return HttpResponse::text("busy", 503); });
    settle(list, [list] { list->pullUp(); });
    station.server.route(QStringLiteral("/api/video/live_list.json"),
                         [](const HttpRequest&) { return HttpResponse::json(R"({"ret": 1, "desp": "忙"})"); });
    settle(list, [list] { list->pullUp(); });
    // After two failures of different kinds the position is still 10. Had it moved on, channels
    // 211 and 212 would be skipped.
    EXPECT_EQ(list->nextStart(), 10);
    EXPECT_EQ(ids.size(), 10);

    // Puts the real channel list back, so the fourth request gets the page that the second and
    // third asked for.
    standin::VideoApiStandIn::install(station.server, *api);
    settle(list, [list] { list->pullUp(); });
    const QList<QPair<QString, QString>> expected = {{"0", "10"}, {"10", "10"}, {"10", "10"}, {"10", "10"}};
    EXPECT_EQ(requested(), expected);
    EXPECT_EQ(ids.size(), 12);
    EXPECT_EQ(ids.at(10), "211");
}

TEST_F(PagedList, PullDownAfterTheEndShowsTheFooterAndStartsAgain)
{
    QNPagedList::Options options = liveList();
    options.pullDownEmptiesFirst = true;
    QNPagedList* list = makeList(options);
    settle(list, [list] { list->setupRefresh(true); });
    settle(list, [list] { list->pullUp(); });
    ASSERT_TRUE(list->isEnd());

    settle(list, [&] {
        // The checks below run before the answer can arrive, since the events are handled only
        // after this block returns. They show the state between the pull-down and its answer.
        list->pullDown();
        EXPECT_TRUE(ids.isEmpty()); // this list empties before the request
        EXPECT_FALSE(list->footer()->isHidden());
    });
    EXPECT_EQ(ids.size(), 10);
    EXPECT_FALSE(list->isEnd());
    EXPECT_EQ(requested().last(), (QPair<QString, QString>("0", "10")));
    EXPECT_TRUE(footerTip().isEmpty());
}

TEST_F(PagedList, ThePositionFollowsTheRowsWhateverFails)
{
    // A list that empties on pull-down: after a failed pull-down the rows are gone, so the next
    // load-more asks for the first page; a load-more while a request is on its way asks nothing.
    QNPagedList::Options options = liveList();
    options.pullDownEmptiesFirst = true;
    QNPagedList* list = makeList(options);
    settle(list, [list] { list->setupRefresh(true); });
    settle(list, [list] { list->pullUp(); });
    ASSERT_EQ(ids.size(), 12);

    station.server.route(QStringLiteral("/api/video/live_list.json"),
                         [](const HttpRequest&) { return HttpResponse::text("busy", 503); });
    // The rows are emptied before the request is sent, so its failure leaves nothing on screen and
    // the position back at 0.
    settle(list, [list] { list->pullDown(); });
    EXPECT_TRUE(ids.isEmpty());

    standin::VideoApiStandIn::install(station.server, *api);
    settle(list, [&] {
        list->pullUp();
        list->pullUp(); // the page it would follow has not come: not sent
    });
    // The third entry is the failed pull-down and the fourth the load-more after it, both from 0.
    // The second pullUp would show up as a fifth entry.
    const QList<QPair<QString, QString>> expected = {{"0", "10"}, {"10", "10"}, {"0", "10"}, {"0", "10"}};
    EXPECT_EQ(requested(), expected);
    ASSERT_EQ(ids.size(), 10);
    EXPECT_EQ(ids.first(), "201");
    EXPECT_EQ(list->nextStart(), 10);
}

TEST_F(PagedList, EndOfListLooksAsTheListChooses)
{
    struct Case {
        QNPagedList::EndOfList end;
        bool footerVisible;
        bool tip;
    };
    // The columns are the style, whether the footer stays visible, and whether the tip is shown.
    // The tip belongs to the first style alone, although the options set an end text for all
    // three.
    const Case cases[] = {{QNPagedList::EndOfList::FooterHiddenWithTip, false, true},
                          {QNPagedList::EndOfList::FooterHidden, false, false},
                          {QNPagedList::EndOfList::FooterEnded, true, false}};
    // A single record with "is_end" false ends the list on its first page, so one request is
    // enough for each style.
    station.server.route(QStringLiteral("/api/video/live_list.json"), [](const HttpRequest&) {
        return HttpResponse::json(R"({"ret": 0, "data": {"lives": [{"channel_id": "5"}], "is_end": false}})");
    });
    for (const Case& c : cases) {
        QNPagedList::Options options = liveList();
        options.endOfList = c.end;
        QNPagedList* list = makeList(options);
        settle(list, [list] { list->setupRefresh(true); });
        EXPECT_TRUE(list->isEnd());
        // "ids" is shared by the three rounds and still holds one entry each time, because a first
        // page replaces what was there.
        EXPECT_EQ(ids, QStringList{"5"});
        // isHidden() tells whether the footer itself was hidden. isVisible() would be false in any
        // case, as the table is not shown.
        EXPECT_EQ(!list->footer()->isHidden(), c.footerVisible) << int(c.end);
        EXPECT_EQ(!footerTip().isEmpty(), c.tip) << int(c.end);
    }
}

TEST_F(PagedList, AGridReloadsItselfAskedBeforeAndToldAfterEveryRequest)
{
    platform::ScrollView grid;
    grid.resize(375, 600);
    bool mayLoad = false;
    // The hooks capture these variables by reference; declared before the list, they outlive it.
    QStringList hooks;
    QNPagedList::Options options = liveList();
    options.endOfList = QNPagedList::EndOfList::FooterHidden;
    // A refusal is not noted, so "may" in the hooks stands for a permitted request.
    options.mayLoad = [&mayLoad, &hooks] {
        if (mayLoad)
            hooks << "may";
        return mayLoad;
    };
    options.finished = [&hooks] { hooks << "finished"; };
    options.reload = [&hooks] { hooks << "reload"; };
    QNPagedList list(
        &grid, options,
        [this](const QJsonObject&, const QJsonArray& records, bool replace) {
            if (replace)
                ids.clear();
            for (const QJsonValue& record : records)
                ids << record.toObject().value(QLatin1String("channel_id")).toString();
        },
        {}, nullptr);
    // With mayLoad false no request goes out, so settle would wait in vain; the events are handled
    // directly instead.
    list.setupRefresh(true); // nothing to ask for yet: the header only ends
    testsupport::processEvents();
    EXPECT_FALSE(list.header()->isRefreshing());
    EXPECT_TRUE(requested().isEmpty());
    EXPECT_TRUE(hooks.isEmpty());

    mayLoad = true;
    settle(&list, [&list] { list.pullDown(); });
    station.server.route(QStringLiteral("/api/video/live_list.json"),
                         [](const HttpRequest&) { return HttpResponse::json(R"({"ret": 1, "desp": "忙"})"); });
    settle(&list, [&list] { list.pullUp(); });
    // The pull-down gives "may", "reload", "finished". The refused load-more gives "may" and
    // "finished" without "reload", because no rows came: the end hook runs after failures too, a
    // reload only after new rows.
    EXPECT_EQ(hooks, (QStringList{"may", "reload", "finished", "may", "finished"}));
    EXPECT_EQ(ids.size(), 10);

    // A new view takes the paging over; the old one's controls stay behind.
    const QPointer<platform::RefreshHeader> old = list.header();
    platform::ScrollView other;
    list.setScrollView(&other);
    // The list gives up its header at once and gets a new one only when setupRefresh is called for
    // the new view.
    EXPECT_FALSE(list.header());
    list.setupRefresh(false);
    ASSERT_TRUE(list.header());
    // The pointer to the old header clears itself if that header is destroyed, so the comparison
    // does not use a dangling address.
    EXPECT_NE(list.header(), old.data());
}
