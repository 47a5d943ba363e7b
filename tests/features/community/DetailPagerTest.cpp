// The report detail pager and its detail page: the report loads, its HTML row takes the page's
// height + 24, five hot comments, the comment bar and the all-comments page, back, and sharing.
#include "CommunityTestSupport.h"

#include "base/QNHUD.h"
#include "features/account/ZRLoginViewController.h"
#include "features/community/QNAllCommentController.h"
#include "features/community/QNCommentBarView.h"
#include "features/community/QNCommentView.h"
#include "features/community/QNCommunityDetailController.h"
#include "features/community/QNCommunityDetailPageViewController.h"
#include "platform/ShareService.h"
#include "platform/ShareSheet.h"

using communitytest::PageTest;

// Opens the report detail pager on a test window and compares what it shows, and which forms it
// sends, with the answers of a local station. openPager gives the pager its settings and pushes
// it, detailOf waits for the pages to exist, and settled waits for the measured page and the
// comments. Tests call them in that order, because the pager has no pages until the report has
// arrived. The first entry of dataArrayVCS is then the detail page and the last one the
// all-comments page.
class DetailPagerTest : public PageTest {
protected:
    // The report id, the iden and the share title are all set before the push. Left out, iden is a
    // null string and the pager has a comment bar; "myCommunity" gives a pager without one.
    QNCommunityDetailPageViewController* openPager(const QString& id, const QString& iden = QString(),
                                                   const QString& shareTitle = QString())
    {
        QNCommunityParameters parameter;
        parameter.community_id = id;
        auto* pager = new QNCommunityDetailPageViewController;
        pager->setParameter(parameter);
        pager->setCommunityIden(iden);
        pager->setShowShareTitle(shareTitle);
        window.push(pager);
        return pager;
    }
    // Gives null when no page comes in time or the first page is of another type. It cannot use
    // ASSERT itself, since that needs a function returning void, so the callers assert the result
    // before they use it.
    QNCommunityDetailController* detailOf(QNCommunityDetailPageViewController* pager)
    {
        if (!testsupport::waitUntil([&] { return !pager->dataArrayVCS().isEmpty(); }))
            return nullptr;
        return qobject_cast<QNCommunityDetailController*>(pager->dataArrayVCS().first());
    }
    // Waits until the detail page has measured its HTML page and shows its hot comments.
    bool settled(QNCommunityDetailController* detail, int comments)
    {
        // Height, comments and indicator are checked together, as one may be ready before the
        // others. With comments == 0 the size check already holds before anything has loaded, so
        // the wait then rests on the height and the indicator.
        return testsupport::waitUntil(
            [&] {
                advance(20);
                return detail->webViewHeight() > 0 && detail->commentFrames().size() == comments
                    && (!QNHUD::HUD(detail) || !QNHUD::HUD(detail)->isShowing());
            },
            20000);
    }
};

TEST_F(DetailPagerTest, TheReportOpensWithItsPageAndFiveHotComments)
{
    QNCommunityDetailPageViewController* pager = openPager("5002");
    QNCommunityDetailController* detail = detailOf(pager);
    ASSERT_TRUE(detail);
    // The whole form is compared, so an extra field fails as surely as a wrong id.
    EXPECT_EQ(station.lastForm("community/detail"), (communitytest::Form{{"community_id", "5002"}}));
    EXPECT_EQ(pager->title(), QStringLiteral("爆料详情"));
    EXPECT_EQ(pager->currentPage(), detail);
    // The button counts all 7 comments of the report, not the 5 hot ones listed below the page.
    EXPECT_EQ(pager->commBarView()->getCommNumForCommentBtn(), 7);
    ASSERT_TRUE(settled(detail, 5));
    // 400 + 24 = 424. The same number has to come back as the height of the web view and of row 0
    // in section 1, or the page would not fit its row.
    EXPECT_DOUBLE_EQ(detail->webViewHeight(), 424) << "a body 400 high";
    EXPECT_EQ(detail->webView()->height(), 424);
    platform::TableView* table = detail->tableView();
    EXPECT_EQ(table->numberOfSections(), 3);
    EXPECT_EQ(table->numberOfRowsInSection(2), 5);
    EXPECT_EQ(*detail->heightForRowAtIndexPath(table, {1, 0}), 424);
    EXPECT_EQ(*detail->heightForRowAtIndexPath(table, {0, 0}), 74);
    EXPECT_EQ(*detail->heightForHeaderInSection(table, 2), 36);
    // Type 1 asks for the hot comments, type 0 for all of them. With nobody logged in, user_id is
    // a 1 behind a full-width minus sign; an ASCII "-1" would not match.
    EXPECT_EQ(station.lastForm("community/comments"),
              (communitytest::Form{{"community_id", "5002"},
                                   {"count", "5"},
                                   {"start", "0"},
                                   {"type", "1"},
                                   {"user_id", QStringLiteral("－1")}}));
    const int H = platform::Screen::mainScreen().height();
    // The 45 is the room left for the comment bar: own reports, which have no bar, get H - 64. For
    // H = 568 that is 459 against 504.
    EXPECT_EQ(table->height(), H - 64 - 45);

    // The count shows the other page; a second tap there does nothing; back comes back, then leaves.
    pager->commBarView()->commBtn()->click();
    EXPECT_TRUE(qobject_cast<QNAllCommentController*>(pager->currentPage()));
    EXPECT_EQ(pager->title(), QStringLiteral("全部评论"));
    pager->commBarView()->commBtn()->click();
    EXPECT_TRUE(qobject_cast<QNAllCommentController*>(pager->currentPage()));
    pager->back();
    EXPECT_EQ(pager->currentPage(), detail);
    EXPECT_EQ(pager->title(), QStringLiteral("爆料详情"));
    pager->back();
    EXPECT_NE(window.top(), pager);
}

TEST_F(DetailPagerTest, AReportWithoutCommentsHasTwoSectionsAndNoLines)
{
    QNCommunityDetailController* detail = detailOf(openPager("5003"));
    ASSERT_TRUE(detail);
    ASSERT_TRUE(settled(detail, 0));
    platform::TableView* table = detail->tableView();
    EXPECT_EQ(table->numberOfSections(), 2);
    EXPECT_EQ(table->separatorColor().alpha(), 0);
    // The table has no section 2 here, yet the page is asked about it directly and must answer
    // with no header and height 0.
    EXPECT_FALSE(detail->viewForHeaderInSection(table, 2));
    EXPECT_EQ(*detail->heightForHeaderInSection(table, 2), 0);
    EXPECT_DOUBLE_EQ(detail->webViewHeight(), 824) << "a body 800 high";
}

TEST_F(DetailPagerTest, OwnReportsOpenWithoutACommentBarAndTallerTables)
{
    communitytest::Station::logIn();
    // This iden marks the report as one of the user's own and takes the comment bar away, while
    // the comment view is still made.
    QNCommunityDetailPageViewController* pager = openPager("m100", QStringLiteral("myCommunity"));
    QNCommunityDetailController* detail = detailOf(pager);
    ASSERT_TRUE(detail);
    EXPECT_FALSE(pager->commBarView());
    EXPECT_TRUE(pager->commentView());
    const int H = platform::Screen::mainScreen().height();
    EXPECT_EQ(detail->tableView()->height(), H - 64);
    // Both pages have to grow by the bar's 45, so the all-comments page is measured as well.
    auto* all = qobject_cast<QNAllCommentController*>(pager->dataArrayVCS().last());
    ASSERT_TRUE(all);
    EXPECT_EQ(all->tableView()->height(), H - 64);
    // No share title: the text starts with the line break.
    EXPECT_TRUE(
        pager->shareText().startsWith(QStringLiteral("\n有很多秘密的@无线栖川 爆料社区,邀请您也来爆料 http://")));
}

TEST_F(DetailPagerTest, ContentThatIsNoAddressOrAPageThatFailsTakesTheIndicatorAway)
{
    struct Case {
        QByteArray content;
        bool hint;
    };
    // Each case opens a new pager on its own answer. A true hint adds a wait for the error text,
    // which is expected for the address that is not http.
    const Case cases[] = {{"ftp://127.0.0.1/page.html", true}, {"", false}, {"http://127.0.0.1:9/none.html", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.content.toStdString());
        // The content is pasted into the JSON as it stands, so a new case must not hold a quote or
        // a backslash.
        station.answer("community/detail",
                       R"({"ret":0,"data":{"community_id":"5002","comment_num":7,"content":")" + c.content + R"("}})");
        QNCommunityDetailController* detail = detailOf(openPager("5002"));
        ASSERT_TRUE(detail);
        // settled() cannot serve here: it wants a height above 0, and in these cases the height
        // stays 0.
        ASSERT_TRUE(testsupport::waitUntil(
            [&] {
                advance(20);
                return !QNHUD::HUD(detail) || !QNHUD::HUD(detail)->isShowing();
            },
            20000));
        EXPECT_EQ(detail->webViewHeight(), 0);
        if (c.hint) {
            EXPECT_TRUE(waitForHud(QStringLiteral("显示错误")));
        }
        // Gives this case's hint time to run out before the next pager opens.
        advance(3000);
    }
}

TEST_F(DetailPagerTest, AFailedLoadShowsNoPages)
{
    QNCommunityDetailPageViewController* pager = openPager("unknown");
    // Waiting for the hint shows that the load has ended; detailOf would just run into its time
    // limit, as no page ever comes.
    EXPECT_TRUE(waitForHud(QStringLiteral("网络不给力!")));
    EXPECT_TRUE(pager->dataArrayVCS().isEmpty());
    EXPECT_EQ(pager->commBarView()->getCommNumForCommentBtn(), 0);
    // With no pages there is no all-comments page to come back from, so a single back leaves the
    // pager.
    pager->back();
    EXPECT_NE(window.top(), pager);
}

TEST_F(DetailPagerTest, ASentCommentCountsAndReloadsBothPages)
{
    communitytest::Station::logIn();
    QNCommunityDetailPageViewController* pager = openPager("5002");
    QNCommunityDetailController* detail = detailOf(pager);
    ASSERT_TRUE(detail);
    ASSERT_TRUE(settled(detail, 5));
    auto* all = qobject_cast<QNAllCommentController*>(pager->dataArrayVCS().last());
    pager->commBarView()->commBtn()->click();
    // The hot comments were the first request, and the page opened by the click sends the second.
    ASSERT_TRUE(station.waitForRequests("community/comments", 2));
    // Lets requests still under way arrive before they are counted; a late one would otherwise
    // pass for a reload below.
    testsupport::runEventLoop(50);
    const int before = station.requestsTo("community/comments").size();

    pager->commentView()->textView()->setText(QStringLiteral("大家晚上出门方便多了"));
    pager->commentView()->composeBtn()->click();
    ASSERT_TRUE(station.waitForRequests("community/send_comments", 1));
    EXPECT_EQ(station.lastForm("community/send_comments").value("community_id"), "5002");
    // 7 + 1 = 8 on the button.
    ASSERT_TRUE(testsupport::waitUntil([&] { return pager->commBarView()->getCommNumForCommentBtn() == 8; }));
    ASSERT_TRUE(station.waitForRequests("community/comments", before + 2));
    QStringList types;
    // mid(before) drops the requests made before sending, which leaves the two reloads.
    for (const standin::HttpRequest& request : station.requestsTo("community/comments").mid(before))
        types << communitytest::formOf(request).value("type");
    // The two pages may ask in either order, so the types are sorted before they are compared.
    types.sort();
    EXPECT_EQ(types, (QStringList{"0", "1"})) << "the hot comments and all comments again";
    // The seven comments and the new one make 8, with the new one in front.
    ASSERT_TRUE(testsupport::waitUntil([&] {
        advance(20);
        return all->commentFrames().size() == 8;
    }));
    EXPECT_EQ(all->commentFrames().first()->comment().content, QStringLiteral("大家晚上出门方便多了"));
}

TEST_F(DetailPagerTest, SharingCutsTheTitleDropsSpacesAndNeedsALogin)
{
    const QString thirty = QStringLiteral("一二三四五六七八九十").repeated(3);
    QNCommunityDetailPageViewController* pager = openPager("5002", QString(), thirty);
    ASSERT_TRUE(detailOf(pager));
    // The title is cut from 30 characters to 28. One of exactly 28, set next, has to come through
    // whole.
    EXPECT_EQ(pager->shareTitle(), thirty.left(28));
    pager->setShowShareTitle(thirty.left(28));
    EXPECT_EQ(pager->shareTitle(), thirty.left(28));
    EXPECT_EQ(pager->shareLink(), pager->community()->content);

    pager->shareCommunity();
    EXPECT_TRUE(qobject_cast<ZRLoginViewController*>(window.top())) << "logged out: the login page";
    // The pop takes the login page off and is not animated, so the pager is on top again at once.
    window.navigation->popToViewController(pager, false);

    communitytest::Station::logIn();
    station.answer("community/detail",
                   R"({"ret":0,"data":{"community_id":"5002","content":"http://127.0.0.1:1/a page.html"}})");
    // The new answer's address has a space in it, which both the link and the text must lose.
    // Nothing listens for the page itself, so the test waits for the report and not for a height.
    QNCommunityDetailPageViewController* spaced = openPager("5002", QString(), QStringLiteral("路灯"));
    ASSERT_TRUE(detailOf(spaced));
    EXPECT_EQ(spaced->shareLink(), QStringLiteral("http://127.0.0.1:1/apage.html"));
    EXPECT_EQ(spaced->shareText(),
              QStringLiteral("路灯\n有很多秘密的@无线栖川 爆料社区,邀请您也来爆料 http://127.0.0.1:1/apage.html"));
    spaced->shareCommunity();
    platform::ShareService& kit = platform::ShareService::shared();
    EXPECT_EQ(kit.title(), QStringLiteral("路灯"));
    auto* sheet = window.window.findChild<platform::ShareSheet*>();
    ASSERT_TRUE(sheet);
    // Ends the sheet through its own button, so it is not left open when the test is over.
    sheet->cancelButton()->click();
}
