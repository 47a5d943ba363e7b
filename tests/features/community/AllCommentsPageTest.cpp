// The all-comments page of the four kinds of item: paging, reloading what was loaded, the end
// label, praise and report.
#include "CommunityTestSupport.h"

#include "features/community/QNAllCommentController.h"
#include "features/community/QNAllCommentHeaderView.h"
#include "features/community/QNCommentCell.h"
#include "features/community/QNCommentCellView.h"
#include "tests/support/TakenAnswers.h"
#include "tools/standin/StationCommentStore.h"

using communitytest::Form;
using communitytest::PageTest;

class AllCommentsTest : public PageTest {
protected:
    // The item is set before the push, so the first request already carries its id. The optional
    // iden changes the layout: with "myCommunity" the page has no comment bar.
    QNAllCommentController* openReport(const QString& id, const QString& iden = QString())
    {
        QNCommunity report;
        report.community_id = id;
        report.title = QStringLiteral("小区门口的路灯修好了");
        report.date_publish = QStringLiteral("2015-06-01 20:15");
        auto* page = new QNAllCommentController;
        page->setCommunityIden(iden);
        page->setCommunity(report);
        window.push(page);
        return page;
    }
    // Waits for the page's requests to reach count and their answer to be shown.
    void settle(QNAllCommentController* page, const QString& path, int count)
    {
        // A fatal assertion here leaves only this helper, so the calling test carries on to its
        // own checks.
        ASSERT_TRUE(station.waitForRequests(path, count));
        // A reload shows no refreshing control: its answer is waited for as taken.
        const QString answered = QStringLiteral("/api/") + path + QStringLiteral(".json");
        // The footer is tested for null on every round because a short answer, which ends the
        // list, removes it while this wait is running.
        ASSERT_TRUE(testsupport::waitUntil([&] {
            advance(20);
            return answers.count(answered) >= count && !page->refreshHeader()->isRefreshing()
                && (!page->refreshFooter() || !page->refreshFooter()->isRefreshing());
        }));
    }
    testsupport::TakenAnswers answers;
    static QString endLabel(QNAllCommentController* page)
    {
        // A page with no footer view, or one that is not a label, gives an empty string, so
        // callers need no null check.
        auto* label = qobject_cast<QLabel*>(page->tableView()->tableFooterView());
        return label ? label->text() : QString();
    }
};

TEST_F(AllCommentsTest, AShortFirstPageEndsTheListAFullOneKeepsTheFooter)
{
    QNAllCommentController* seven = openReport(QStringLiteral("5002"));
    settle(seven, QStringLiteral("community/comments"), 1);
    // The user_id here is written with a full-width minus sign, not the ASCII one, and the
    // comparison is exact.
    EXPECT_EQ(station.lastForm(QStringLiteral("community/comments")),
              (Form{{"community_id", "5002"},
                    {"count", "20"},
                    {"start", "0"},
                    {"type", "0"},
                    {"user_id", QStringLiteral("－1")}}));
    // Seven rows are fewer than the 20 asked for, so there is nothing more to load: the end label
    // replaces the refresh footer.
    EXPECT_EQ(seven->tableView()->numberOfRowsInSection(0), 7);
    EXPECT_EQ(endLabel(seven), QStringLiteral("已显示全部内容"));
    EXPECT_FALSE(seven->refreshFooter());
    EXPECT_EQ(seven->heightForHeaderInSection(seven->tableView(), 0), 36);
    EXPECT_EQ(seven->headerView()->titleLabel()->text(), QStringLiteral("小区门口的路灯修好了"));
    EXPECT_EQ(seven->headerView()->dateLabel()->text(), QStringLiteral("2015-06-01 20:15"));
    const QSize screen = platform::Screen::mainScreen().size();
    // The 45 is the comment bar under the table; the "myCommunity" page below has only the 64
    // taken off.
    EXPECT_EQ(seven->tableView()->height(), screen.height() - 45 - 64);

    QNAllCommentController* twenty = openReport(QStringLiteral("5004"), QStringLiteral("myCommunity"));
    // The total is 2 because the first page's request went to the same path.
    settle(twenty, QStringLiteral("community/comments"), 2);
    EXPECT_EQ(twenty->tableView()->numberOfRowsInSection(0), 20);
    // Exactly 20 rows fill the page size, so more may follow and the footer has to stay.
    EXPECT_TRUE(twenty->refreshFooter());
    EXPECT_FALSE(twenty->tableView()->tableFooterView());
    EXPECT_EQ(twenty->tableView()->height(), screen.height() - 64) << "no comment bar under it";

    QNAllCommentController* none = openReport(QStringLiteral("5003"));
    settle(none, QStringLiteral("community/comments"), 3);
    EXPECT_EQ(none->tableView()->numberOfRowsInSection(0), 0);
    // Without comments the section header collapses to 0, against 36 when there are rows.
    EXPECT_EQ(none->heightForHeaderInSection(none->tableView(), 0), 0);
    EXPECT_EQ(endLabel(none), QStringLiteral("已显示全部内容"));
}

TEST_F(AllCommentsTest, ReloadAsksForEverythingLoadedAndThatCountStaysThePageSize)
{
    QNAllCommentController* page = openReport(QStringLiteral("5001")); // 75 comments
    const QString path = QStringLiteral("community/comments");
    settle(page, path, 1);
    // Two footer loads follow the first page, so 20 + 20 + 20 rows are shown and the last start is
    // 40.
    for (int step = 2; step <= 3; ++step) {
        page->refreshFooter()->beginRefreshing();
        settle(page, path, step);
    }
    EXPECT_EQ(page->tableView()->numberOfRowsInSection(0), 60);
    EXPECT_EQ(page->start(), 40);
    EXPECT_EQ(page->count(), 20);

    page->reloadDataSource();
    settle(page, path, 4);
    // The reload asks for all 60 rows in one request from the beginning, and its answer replaces
    // the rows; appending would leave 120.
    EXPECT_EQ(station.lastForm(path).value("start"), "0");
    EXPECT_EQ(station.lastForm(path).value("count"), "60");
    EXPECT_EQ(page->tableView()->numberOfRowsInSection(0), 60);
    EXPECT_EQ(page->commentFrames().first()->comment().comment_id,
              station.community->comments()->comments("community", "5001").first().id);

    page->refreshFooter()->beginRefreshing();
    settle(page, path, 5);
    // The next load starts after the 60 rows held and keeps 60 as its size. Only 15 of the 75
    // remain, fewer than asked for, so the list ends.
    EXPECT_EQ(station.lastForm(path).value("start"), "60");
    EXPECT_EQ(station.lastForm(path).value("count"), "60");
    EXPECT_EQ(page->tableView()->numberOfRowsInSection(0), 75);
    EXPECT_EQ(endLabel(page), QStringLiteral("已显示全部内容"));

    // A pull-down brings a full page again: 20 rows, the footer back, no end label.
    page->refreshHeader()->beginRefreshing();
    settle(page, path, 6);
    EXPECT_EQ(page->tableView()->numberOfRowsInSection(0), 20);
    EXPECT_TRUE(page->refreshFooter());
    EXPECT_FALSE(page->tableView()->tableFooterView());
}

TEST_F(AllCommentsTest, AFailedReloadKeepsTheRowsShown)
{
    QNAllCommentController* page = openReport(QStringLiteral("5002"));
    settle(page, QStringLiteral("community/comments"), 1);
    // Replaced only after the first load, so the rows exist before the station starts answering
    // 500.
    station.server.route(QStringLiteral("/api/community/comments.json"),
                         [](const standin::HttpRequest&) { return standin::HttpResponse::text("down", 500); });
    page->reloadDataSource();
    // Waits for the request alone, then runs the event loop a little so the failure can reach the
    // page before the rows are counted.
    ASSERT_TRUE(station.waitForRequests(QStringLiteral("community/comments"), 2));
    testsupport::runEventLoop(50);
    EXPECT_EQ(page->tableView()->numberOfRowsInSection(0), 7);
}

TEST_F(AllCommentsTest, TheFirstIdentifierSetDecidesTheKind)
{
    QNAllCommentController page;
    page.setVideo_id(QStringLiteral("v1"));
    // An empty identifier does not count as set, so the page stays a video page.
    page.setAudio_id(QString(""));
    EXPECT_EQ(page.kind(), QNAllCommentController::Kind::Video);
    // With both identifiers filled the result is Audio, although the video one was set earlier.
    page.setAudio_id(QStringLiteral("a1"));
    EXPECT_EQ(page.kind(), QNAllCommentController::Kind::Audio);
    QNAllCommentController survey;
    survey.setInvestigation_id(QStringLiteral("i1"));
    EXPECT_EQ(survey.kind(), QNAllCommentController::Kind::Investigation);
    // Community is the kind of a page given no identifier at all.
    EXPECT_EQ(QNAllCommentController().kind(), QNAllCommentController::Kind::Community);
}

TEST_F(AllCommentsTest, EachKindPraisesAndReportsAtItsOwnPathOnlyForALoggedInUser)
{
    // The module serves as the path prefix and as the stem of the id field, such as audio/praise
    // and audio_id; sendsName marks the kinds whose reports also carry user_name.
    struct Kind {
        QString module;
        std::function<void(QNAllCommentController*)> set;
        bool sendsName;
    };
    // All four use the id "a1", so only the module tells the items apart, and a request sent under
    // the wrong kind would miss its expected path.
    const Kind kinds[] = {
        {"audio",
         [](QNAllCommentController* p) {
             p->setAudio_id("a1");
             p->setDetailTitle(QStringLiteral("午间新闻"));
         },
         true},
        {"video",
         [](QNAllCommentController* p) {
             p->setVideo_id("a1");
             p->setDetailTitle(QStringLiteral("城市之窗"));
         },
         true},
        {"investigation",
         [](QNAllCommentController* p) {
             p->setInvestigation_id("a1");
             QNInvestigation survey;
             survey.title = QStringLiteral("公交满意度");
             survey.vote_res = QStringLiteral("交通局");
             p->setInvestiogation(survey);
         },
         false},
        {"community",
         [](QNAllCommentController* p) {
             QNCommunity report;
             report.community_id = "a1";
             p->setCommunity(report);
         },
         false},
    };
    standin::StationCommentStore* store = station.community->comments();
    int pages = 0;
    for (const Kind& kind : kinds) {
        // Adds the module to each failure message, including those raised inside settle, which
        // could not otherwise be matched to a kind.
        SCOPED_TRACE(kind.module.toStdString());
        store->addItem(kind.module, "a1", 3);
        // The round before ended logged in, so each round has to log out before its page opens.
        communitytest::Station::logOut();
        auto* page = new QNAllCommentController;
        kind.set(page);
        window.push(page);
        // The list path is plural for community and singular for the other three.
        const QString list =
            kind.module == "community" ? QStringLiteral("community/comments") : kind.module + "/comment";
        // Each kind has its own list path, so the running total starts again at 1.
        settle(page, list, 1);
        ++pages;
        ASSERT_EQ(page->tableView()->numberOfRowsInSection(0), 3);
        EXPECT_EQ(station.lastForm(list).value(kind.module + "_id"), "a1");
        EXPECT_EQ(station.lastForm(list).value("type"), "0");
        const QString commentId = page->commentFrames().first()->comment().comment_id;

        // Logged out: the row shows the praise, nothing is sent.
        page->praiseSuccessCommentId(commentId);
        page->reportSuccess(QStringLiteral("广告及垃圾信息"), commentId);
        // Gives a request sent by mistake time to arrive; otherwise the checks for none could pass
        // too early.
        testsupport::runEventLoop(30);
        EXPECT_TRUE(station.requestsTo(kind.module + "/praise").isEmpty());
        EXPECT_TRUE(station.requestsTo(kind.module + "/report").isEmpty());

        communitytest::Station::logIn();
        // The same comment is praised again and must be sent this time: the praise made while
        // logged out does not use it up.
        page->praiseSuccessCommentId(commentId);
        ASSERT_TRUE(station.waitForRequests(kind.module + "/praise", 1));
        EXPECT_EQ(station.lastForm(kind.module + "/praise"), (Form{{"comment_id", commentId}, {"user_id", "7001"}}));
        page->reportSuccess(QString(), commentId); // no reason: nothing
        // Had the call without a reason sent anything, the total of 2 checked at the end of the
        // round would be exceeded.
        page->reportSuccess(QStringLiteral("广告及垃圾信息"), commentId);
        ASSERT_TRUE(station.waitForRequests(kind.module + "/report", 1));
        Form expected{
            {"comment_id", commentId}, {"user_id", "7001"}, {"report_reason", QStringLiteral("广告及垃圾信息")}};
        if (kind.sendsName)
            expected.insert("user_name", QStringLiteral("晨跑的人"));
        EXPECT_EQ(station.lastForm(kind.module + "/report"), expected);
        EXPECT_TRUE(waitForHud(QStringLiteral("举报成功")));
        // Moves time on after the success message before the next report raises its own.
        advance(1000);

        // The station refuses a second report: its "desp", not a success.
        page->reportSuccess(QStringLiteral("色情、淫秽内容"), commentId);
        // The refused report still reaches the station, so refusal shows in the message and not in
        // the number of requests.
        ASSERT_TRUE(station.waitForRequests(kind.module + "/report", 2));
        EXPECT_TRUE(waitForHud(QStringLiteral("您已经举报过该评论")));
        advance(1000);
        EXPECT_EQ(station.requestsTo(kind.module + "/report").size(), 2);
    }
    EXPECT_EQ(pages, 4);
}

TEST_F(AllCommentsTest, HeadersNameTheSurveyOrTheTitlesGiven)
{
    QNAllCommentHeaderView survey;
    QNInvestigation investigation;
    investigation.title = QStringLiteral("公交满意度");
    investigation.vote_res = QStringLiteral("交通局");
    survey.headerViewWithInvestigation(investigation);
    // The survey's vote_res is shown behind a source prefix, and the date label is hidden in this
    // form.
    EXPECT_EQ(survey.fromLabel()->text(), QStringLiteral("来源: 交通局"));
    EXPECT_TRUE(survey.dateLabel()->isHidden());
    EXPECT_FALSE(survey.fromLabel()->isHidden());

    QNAllCommentHeaderView texts;
    texts.headerViewWithTitle(QStringLiteral("午间新闻"), QStringLiteral("每天十二点"));
    EXPECT_EQ(texts.titleLabel()->text(), QStringLiteral("午间新闻"));
    // The second text takes the label that holds the date for a community report.
    EXPECT_EQ(texts.dateLabel()->text(), QStringLiteral("每天十二点"));
    EXPECT_EQ(texts.geometry(), QRect(0, 0, platform::Screen::mainScreen().width(), 70));
}
