// The column lists and the user's own reports: ten at a time, rows and start changed only when a
// page arrives, cards and their photo grids, the detail pager they open, and the own reports of
// nobody until a login.
#include "CommunityTestSupport.h"

#include "features/community/QNCommunityCell.h"
#include "features/community/QNCommunityDataController.h"
#include "features/community/QNCommunityDetailPageViewController.h"
#include "features/community/QNMyCommunityCell.h"
#include "features/community/QNMyCommunityController.h"
#include "platform/Animation.h"
#include "platform/IndexPath.h"
#include "platform/NotificationCenter.h"
#include "services/platformserver/ZRAppData.h"

using communitytest::Form;
using communitytest::PageTest;

// Opens lists of reports on a test window and checks the requests they send, the rows they show
// and what a tapped card opens. A test pushes a list, calls settle to wait for its request and for
// both spinners to rest, and then reads the table. Requests are counted per path over the whole
// test, so each settle gets the running total, even after another list has been opened. The end
// label below the rows tells whether a list regards itself as complete.
class ReportListTest : public PageTest {
protected:
    // A template, because it needs nothing of a page but its loader. The ASSERTs here end settle
    // and not the test that called it, so a test goes on to its own checks after a timeout.
    template <typename Page>
    void settle(Page* page, const QString& path, int count)
    {
        ASSERT_TRUE(station.waitForRequests(path, count));
        ASSERT_TRUE(testsupport::waitUntil([&] {
            advance(20);
            return !page->loader()->header()->isRefreshing() && !page->loader()->footer()->isRefreshing();
        }));
    }
    QNCommunityDataController* openColumn(const QString& id)
    {
        QNColumn column;
        column.column_id = id;
        auto* page = QNCommunityDataController::initWithData(QVariant::fromValue(column));
        window.push(page);
        return page;
    }
    // Gives an empty string when the table has no footer view or one that is not a label, so a
    // comparison fails in the normal way instead of crashing.
    static QString endLabel(platform::TableView* table)
    {
        auto* label = qobject_cast<QLabel*>(table->tableFooterView());
        return label ? label->text() : QString();
    }
    static const QString List;
    static const QString Mine;
};

const QString ReportListTest::List = QStringLiteral("community/list");
const QString ReportListTest::Mine = QStringLiteral("community/my");

TEST_F(ReportListTest, AColumnOfSevenEndsAtOnceOneOfTenAfterAnEmptyNextPage)
{
    QNCommunityDataController* seven = openColumn("2");
    // Seven rows are fewer than the ten asked for, so the list knows from the first answer that
    // nothing follows: the pull-up footer goes and the end label comes.
    settle(seven, List, 1);
    EXPECT_EQ(station.lastForm(List), (Form{{"column_id", "2"}, {"count", "10"}, {"start", "0"}}));
    EXPECT_EQ(seven->tableView()->numberOfRowsInSection(0), 7);
    EXPECT_TRUE(seven->loader()->footer()->isHidden());
    EXPECT_EQ(endLabel(seven->tableView()), QStringLiteral("已显示全部内容"));
    EXPECT_EQ(seven->tableView()->tableFooterView()->height(), 40);

    QNCommunityDataController* ten = openColumn("3");
    // The total is 2, as the first column's request counts too. Ten rows fill the page, so the
    // list cannot yet know that it is complete and keeps its footer.
    settle(ten, List, 2);
    EXPECT_EQ(ten->tableView()->numberOfRowsInSection(0), 10);
    EXPECT_FALSE(ten->loader()->footer()->isHidden());
    EXPECT_FALSE(ten->tableView()->tableFooterView());
    ten->loader()->footer()->beginRefreshing();
    // The answer from start 10 is empty. It adds no row, but it is what brings the end label.
    settle(ten, List, 3);
    EXPECT_EQ(station.lastForm(List).value("start"), "10");
    EXPECT_EQ(ten->tableView()->numberOfRowsInSection(0), 10);
    EXPECT_EQ(endLabel(ten->tableView()), QStringLiteral("已显示全部内容"));

    QNCommunityDataController* none = openColumn("4");
    settle(none, List, 4);
    EXPECT_EQ(none->tableView()->numberOfRowsInSection(0), 0);
    EXPECT_EQ(endLabel(none->tableView()), QStringLiteral("已显示全部内容"));
}

TEST_F(ReportListTest, StartMovesOnOnlyWhenAPageArrivesAndRowsStayUntilTheAnswer)
{
    QNCommunityDataController* page = openColumn("1"); // 23 reports
    settle(page, List, 1);
    ASSERT_EQ(page->tableView()->numberOfRowsInSection(0), 10);

    // The next page fails: the rows stay, "网络不给力!", and the next pull-up asks for it again.
    station.server.route(QStringLiteral("/api/community/list.json"),
                         [](const standin::HttpRequest&) { return standin::HttpResponse::text("down", 503); });
    // From here the station answers 503 to the list, so this pull-up fails.
    page->loader()->footer()->beginRefreshing();
    settle(page, List, 2);
    EXPECT_EQ(station.lastForm(List).value("start"), "10");
    // start() is the start of the last page that arrived, and the next request asks for start() +
    // 10. It stays 0 after the failure, so 10 is asked for again later.
    EXPECT_EQ(page->loader()->start(), 0);
    EXPECT_EQ(page->tableView()->numberOfRowsInSection(0), 10);
    EXPECT_TRUE(waitForHud(QStringLiteral("网络不给力!")));

    // A pull-down that fails keeps the rows shown as well.
    page->loader()->header()->beginRefreshing();
    // The failed pull-down is the third request. It must not empty the table before an answer is
    // there.
    settle(page, List, 3);
    EXPECT_EQ(page->tableView()->numberOfRowsInSection(0), 10);

    station.server.clearRoutes();
    standin::CommunityApiStandIn::install(station.server,
                                          *standin::StationApiStandIn::install(station.server, station.keys));
    page->loader()->footer()->beginRefreshing();
    settle(page, List, 4);
    EXPECT_EQ(station.lastForm(List).value("start"), "10");
    // Now the page has arrived, so start() moves to 10 and the rows grow to 20.
    EXPECT_EQ(page->loader()->start(), 10);
    EXPECT_EQ(page->tableView()->numberOfRowsInSection(0), 20);
    // A second pull-up before the page it follows has come asks nothing.
    page->loader()->pullUp();
    page->loader()->pullUp();
    // Two pull-ups, but one request more: the total is 5 and not 6, and it asks for 10 + 10 = 20.
    settle(page, List, 5);
    EXPECT_EQ(station.lastForm(List).value("start"), "20");
    // A pull-up by code shows no footer spinner to wait for: wait for the page's rows.
    EXPECT_TRUE(testsupport::waitUntil([&] { return page->tableView()->numberOfRowsInSection(0) == 23; }));
    // Gives a request sent by mistake the chance to reach the station before the final count.
    testsupport::processEvents();
    EXPECT_EQ(station.requestsTo(List).size(), 5);
}

TEST_F(ReportListTest, CardsShowTheirReportAndOpenItsPager)
{
    QNCommunityDataController* page = openColumn("1");
    settle(page, List, 1);
    platform::TableView* table = page->tableView();
    // A copy of the list as it is after the first page. It keeps its ten entries when the second
    // page comes, so frames[0] and frames[9] can be used to the end.
    const QList<std::shared_ptr<QNCommunityFrames>> frames = page->communityFrames();
    // A table row is 3 lower than the cell height of its layout, in the own reports too.
    for (int row = 0; row < frames.size(); ++row)
        EXPECT_DOUBLE_EQ(*page->heightForRowAtIndexPath(table, {0, row}), frames[row]->cellHeight() - 3);

    // Report 5010 has twelve pictures: nine photos show. Report 5011's one picture is a ".GIF".
    const auto cardOf = [&](const QString& id) -> QNCommunityCellView* {
        // Read again on each call, because report 5011 comes with the second page and is not in
        // the copy above.
        const QList<std::shared_ptr<QNCommunityFrames>> rows = page->communityFrames();
        for (int row = 0; row < rows.size(); ++row) {
            if (rows[row]->community().community_id != id)
                continue;
            // The row is brought to the top before its cell is asked for; a row without a cell
            // gives null, which the callers assert.
            table->scrollToRowAtIndexPath({0, row}, platform::TableView::ScrollPosition::Top, false);
            auto* cell = qobject_cast<QNCommunityCell*>(table->cellForRowAtIndexPath({0, row}));
            return cell ? cell->cellView() : nullptr;
        }
        return nullptr;
    };
    QNCommunityCellView* twelve = cardOf("5010");
    ASSERT_TRUE(twelve);
    EXPECT_EQ(twelve->communityFrame()->community().previews.size(), 12);
    // Counts the photo views that would show whenever their grid does, so the result does not
    // depend on the window being on screen.
    int shown = 0;
    for (QNPhotoView* photo : twelve->photosView()->photoViews())
        shown += photo->isVisibleTo(twelve->photosView()) ? 1 : 0;
    EXPECT_EQ(shown, 9);
    // The first page runs from 5001 to 5010, so frames[9] is this same report.
    EXPECT_EQ(twelve->commentButton()->title(), QString::number(frames[9]->community().comment_num.toInt()));
    EXPECT_FALSE(twelve->photosView()->photoViews().first()->gifView()->isVisibleTo(twelve));

    page->loader()->footer()->beginRefreshing();
    settle(page, List, 2);
    QNCommunityCellView* gif = cardOf("5011");
    ASSERT_TRUE(gif);
    EXPECT_TRUE(gif->photosView()->photoViews().first()->photo().endsWith(".GIF"));
    // The ending in capitals has to count as a GIF and bring up the mark.
    EXPECT_TRUE(gif->photosView()->photoViews().first()->gifView()->isVisibleTo(gif));

    // Holding a card greys it; a tap opens the pager with the report's text as share title.
    page->didHighlightRowAtIndexPath(table, {0, 0});
    table->scrollToRowAtIndexPath({0, 0}, platform::TableView::ScrollPosition::Top, false);
    auto* first = qobject_cast<QNCommunityCell*>(table->cellForRowAtIndexPath({0, 0}));
    ASSERT_TRUE(first);
    // Highlighted a second time now that the row is at the top and its cell is at hand. The first
    // call came while the table was still scrolled to report 5011.
    page->didHighlightRowAtIndexPath(table, {0, 0});
    EXPECT_EQ(first->cellView()->backgroundColor(), QColor("#e2e2e2"));
    page->didUnhighlightRowAtIndexPath(table, {0, 0});
    EXPECT_EQ(first->cellView()->backgroundColor(), QColor("#ffffff"));
    page->didSelectRowAtIndexPath(table, {0, 0});
    auto* pager = qobject_cast<QNCommunityDetailPageViewController*>(window.top());
    ASSERT_TRUE(pager);
    // A column list sets no iden, which is why the pager has its comment bar, unlike one opened
    // from the own reports.
    EXPECT_TRUE(pager->communityIden().isEmpty());
    EXPECT_EQ(pager->showShareTitle(), frames[0]->community().content);
    EXPECT_EQ(pager->parameter().community_id, "5001");
    EXPECT_TRUE(pager->commBarView());
}

TEST_F(ReportListTest, OwnReportsShowTheirReviewStateAndOpenWithoutACommentBar)
{
    communitytest::Station::logIn();
    auto* page = new QNMyCommunityController;
    window.push(page);
    settle(page, Mine, 1);
    // This list sends the user's id where a column list sends column_id; the paging fields are the
    // same.
    EXPECT_EQ(station.lastForm(Mine), (Form{{"user_id", "7001"}, {"count", "10"}, {"start", "0"}}));
    EXPECT_EQ(page->title(), QStringLiteral("我的爆料"));
    platform::TableView* table = page->tableView();
    ASSERT_EQ(table->numberOfRowsInSection(0), 7);
    EXPECT_EQ(endLabel(table), QStringLiteral("已显示全部内容"));
    // The end label is 44 high here and 40 in the column lists.
    EXPECT_EQ(table->tableFooterView()->height(), 44);
    EXPECT_TRUE(page->loader()->footer()->isHidden());

    const auto card = [&](int row) {
        table->scrollToRowAtIndexPath({0, row}, platform::TableView::ScrollPosition::Top, false);
        return qobject_cast<QNMyCommunityCell*>(table->cellForRowAtIndexPath({0, row}))->cellView();
    };
    struct Row {
        int row;
        QString status;
        QString badge;
    };
    // The second and third states share one grey, so just the title tells them apart.
    for (const Row& r : {Row{0, QStringLiteral("已审核"), "#14cca7"}, Row{1, QStringLiteral("审核中"), "#cecece"},
                         Row{2, QStringLiteral("未通过"), "#cecece"}}) {
        QNMyCommunityCellView* view = card(r.row);
        EXPECT_EQ(view->approveButton()->title(), r.status);
        EXPECT_EQ(view->approveButton()->backgroundColor(), QColor(r.badge));
    }
    EXPECT_EQ(card(3)->categoryLabel()->text(), QStringLiteral("SOS"));
    EXPECT_EQ(*page->heightForRowAtIndexPath(table, {0, 2}), page->myCommunityFrames()[2]->cellHeight() - 3);

    // Row 1 is still under review, yet a tap opens it like any other. The iden passed on here is
    // what leaves out the comment bar.
    page->didSelectRowAtIndexPath(table, {0, 1});
    auto* pager = qobject_cast<QNCommunityDetailPageViewController*>(window.top());
    ASSERT_TRUE(pager);
    EXPECT_EQ(pager->communityIden(), QStringLiteral("myCommunity"));
    EXPECT_EQ(pager->title(), QStringLiteral("爆料详情"));
    EXPECT_EQ(pager->parameter().community_id, "m101");
    EXPECT_FALSE(pager->commBarView());
}

// Opened while nobody is logged in (the module shell's discovery page does so): the list asks for
// nobody's reports, says why it is empty, offers the login page once, and a login fills it.
TEST_F(ReportListTest, OwnReportsWithoutALoginSayWhyAndComeWithTheLogin)
{
    auto* page = new QNMyCommunityController;
    window.push(page);
    ASSERT_TRUE(
        testsupport::waitUntil([&] { return endLabel(page->tableView()) == QStringLiteral("您还没登录，请先登录"); }));
    // The label alone would not prove this: the list must not have sent a request without a user.
    EXPECT_TRUE(station.requestsTo(Mine).isEmpty());
    EXPECT_EQ(page->tableView()->numberOfRowsInSection(0), 0);
    EXPECT_NE(window.top(), page) << "the login page is offered";
    window.navigation->popViewControllerAnimated(false);
    ASSERT_EQ(window.top(), page);
    // Handles the events still waiting, so that a second offer of the login page would show up in
    // the next check.
    testsupport::processEvents();
    EXPECT_EQ(window.top(), page) << "offered once";

    communitytest::Station::logIn();
    // The login page was popped without being used, so the test logs in by itself and posts the
    // notification to the open list.
    platform::NotificationCenter::defaultCenter().post(ZRAppDataUserLoginedNotification);
    // The total is 1, since nothing was asked before the login.
    settle(page, Mine, 1);
    EXPECT_EQ(station.lastForm(Mine).value("user_id"), "7001");
    EXPECT_EQ(page->tableView()->numberOfRowsInSection(0), 7);
    EXPECT_EQ(endLabel(page->tableView()), QStringLiteral("已显示全部内容"));
}

TEST_F(ReportListTest, TenOwnReportsAskForMoreAndEndOnTheEmptyPage)
{
    // This account has exactly ten reports, a full page, so the list has to ask once more before
    // it can end.
    communitytest::Station::logIn(3021, QStringLiteral("654321"));
    auto* page = new QNMyCommunityController;
    window.push(page);
    settle(page, Mine, 1);
    EXPECT_EQ(page->tableView()->numberOfRowsInSection(0), 10);
    EXPECT_FALSE(page->loader()->footer()->isHidden());
    page->loader()->footer()->beginRefreshing();
    settle(page, Mine, 2);
    EXPECT_EQ(station.lastForm(Mine).value("start"), "10");
    EXPECT_EQ(page->tableView()->numberOfRowsInSection(0), 10);
    EXPECT_EQ(endLabel(page->tableView()), QStringLiteral("已显示全部内容"));
}

TEST_F(ReportListTest, TheNewReportsStripComesDownAndGoes)
{
    communitytest::Station::logIn();
    auto* page = new QNMyCommunityController;
    window.push(page);
    // QPointer turns null when its label is deleted, so the last two checks can test for the
    // deletion without touching freed memory.
    QPointer<QLabel> none = page->showNewMyCommunityCount(0);
    ASSERT_TRUE(none);
    EXPECT_EQ(none->text(), QStringLiteral("没有更多新爆料数据"));
    // The second strip is asked for while the first is still there. Both must be gone at the end.
    QPointer<QLabel> three = page->showNewMyCommunityCount(3);
    EXPECT_EQ(three->text(), QStringLiteral("更新了3条新爆料数据"));
    advance(500);
    // After 500 the strip has come down to 30 + 35 = 65 and is fully opaque.
    EXPECT_EQ(three->y(), 30 + 35);
    EXPECT_DOUBLE_EQ(platform::Animation::opacity(three), 1);
    advance(1000);
    advance(600);
    // Lets deletions that wait for the event loop take place before the pointers are checked.
    testsupport::processEvents();
    EXPECT_FALSE(three);
    EXPECT_FALSE(none);
}
