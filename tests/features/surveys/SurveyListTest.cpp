// The survey list over the stand-in's 23 surveys: card geometry at two widths, paging to the end
// tip, a failed next page that is asked again, pulling down after the end, a pull-up during a
// refresh, a failed pull-down that leaves the position with the rows, the floating button with
// and without a login, and the suggestion form it opens.
#include "features/surveys/QNInvestigationCell.h"
#include "features/surveys/QNInvestigationHomeViewController.h"
#include "features/surveys/QNInvestigationSuggestViewController.h"
#include "features/surveys/QNInvestigationVoteBtnCell.h"
#include "features/surveys/QNInvestigationVoteController.h"
#include "features/surveys/QNInvestigationVoteOptionCell.h"
#include "platform/RefreshFooter.h"
#include "platform/RefreshHeader.h"
#include "platform/Screen.h"
#include "tests/features/surveys/SurveysTestSupport.h"
#include "tests/support/TestHelpers.h"

#include <QLabel>

using surveytest::SurveyStation;

namespace {

QNInvestigationHomeViewController* asList(platform::ViewController* page)
{
    return qobject_cast<QNInvestigationHomeViewController*>(page);
}

} // namespace

class SurveyList : public SurveyStation {
protected:
    // Returns once the first page of 10 rows is in, so tests begin with one list request already
    // recorded.
    QNInvestigationHomeViewController* open()
    {
        QNInvestigationHomeViewController* page = asList(push(QStringLiteral("QNInvestigationHomeViewController")));
        EXPECT_TRUE(testsupport::waitUntil([&] { return page->investigaionFrames().size() == 10; }));
        return page;
    }
    // Pulls up through the footer as a user would. The expected number is the total of rows
    // afterwards, not the size of the new page: 20 after the second page, 23 after the last. A
    // failed ASSERT leaves only this helper, and the test goes on.
    void loadMore(QNInvestigationHomeViewController* page, qsizetype expected)
    {
        platform::RefreshFooter::of(page->tableView())->beginRefreshing();
        ASSERT_TRUE(testsupport::waitUntil([&] { return page->investigaionFrames().size() == expected; }));
        testsupport::processEvents();
    }
    // The list requests fail in transport from now on.
    void dropListRequests()
    {
        api->action(QStringLiteral("investigation/list"), [](const standin::StationApiStandIn::Call&) {
            standin::HttpResponse dropped;
            dropped.dropConnection = true;
            return dropped;
        });
    }
    // Counts ids in a set, so a page that was appended twice shows up as 10 distinct surveys among
    // 20 rows.
    static qsizetype distinctSurveys(const QNInvestigationHomeViewController* page)
    {
        QSet<QString> ids;
        for (const QNInvestigationtFrames& frame : page->investigaionFrames())
            ids.insert(frame.investigation().investigation_id);
        return ids.size();
    }
    // Lists the start of each recorded list request in the order of arrival. Requests that were
    // dropped count too, and so do repeats made by the transport.
    QStringList sentStarts() const
    {
        QStringList starts;
        for (const standin::HttpRequest& request : requestsTo(QStringLiteral("investigation/list")))
            starts << request.form().queryItemValue(QStringLiteral("start"));
        return starts;
    }
};

TEST_F(SurveyList, CardGeometryAtTwoWidths)
{
    struct Case {
        int width;
        double rowHeight;
    };
    // The row height follows from the width: 10 above the card, the picture at width * 10 / 16 -
    // 44, and 30 for the bottom bar. For 320 that is 10 + 156 + 30 = 196; for 375 it is 10 +
    // 190.375 + 30 = 230.375.
    for (const Case& c : {Case{320, 196}, Case{375, 230.375}}) {
        // The width is set before the page opens, so its frames are worked out for this width.
        setScreenWidth(c.width);
        QNInvestigationHomeViewController* page = open();
        EXPECT_EQ(page->title(), QStringLiteral("民意调查"));
        const QNInvestigationtFrames& frame = page->investigaionFrames().first();
        EXPECT_DOUBLE_EQ(frame.cellHeight(), c.rowHeight);
        EXPECT_DOUBLE_EQ(frame.cellViewF().x(), 7);
        EXPECT_DOUBLE_EQ(frame.cellViewF().y(), 10);
        EXPECT_DOUBLE_EQ(frame.cellViewF().width(), c.width - 14);
        EXPECT_DOUBLE_EQ(frame.imageViewF().height(), c.width * 10.0 / 16 - 44);
        EXPECT_DOUBLE_EQ(frame.buttomViewF().height(), 30);
        // The vote count starts at 60% of the card's width, not the screen's: 306 * 0.6 = 183.6 at
        // 320.
        EXPECT_DOUBLE_EQ(frame.voteNumLabelF().x(), (c.width - 14) * 0.6);
        if (c.width == 320) {
            EXPECT_EQ(frame.cellViewF(), QRectF(7, 10, 306, 186));
            EXPECT_DOUBLE_EQ(frame.imageViewF().height(), 156);
        }
        auto* cell = qobject_cast<QNInvestigationCell*>(page->tableView()->cellForRowAtIndexPath({0, 0}));
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->cellView()->statusLabel()->text(), QStringLiteral("进行中"));
        EXPECT_EQ(cell->cellView()->voteResLabel()->text(), QStringLiteral("来源: 市交通局"));
        auto* ended = qobject_cast<QNInvestigationCell*>(page->tableView()->cellForRowAtIndexPath({0, 2}));
        ASSERT_NE(ended, nullptr);
        EXPECT_EQ(ended->cellView()->statusLabel()->text(), QStringLiteral("已结束"));
        EXPECT_TRUE(ended->cellView()->statusLabel()->styleSheet().contains(QStringLiteral("#8E8E8E")));

        // The floating button: its centre at y = H − height / 2 − 64 − 16 below the bars, x = W / 2.
        const QRect button = page->comentBtn()->geometry();
        // The button's geometry counts from the top of the page under the bars, while the formula
        // counts from below them, so the height of both bars is taken off.
        const int top = platform::Screen::statusBarHeight + platform::Screen::navigationBarHeight;
        const int height = platform::Screen::mainScreen().height();
        // QRect::center() works in whole pixels and falls half a pixel short for an even width.
        // The 0.5 makes up for that, and the tolerance takes in odd widths.
        EXPECT_NEAR(button.center().x() + 0.5, c.width / 2.0, 0.5);
        EXPECT_NEAR(button.y() + button.height() / 2.0 - top, height - button.height() / 2.0 - 64 - 16, 0.5);
        testsupport::saveWidgetPicture(window.get(), QStringLiteral("survey-list-%1").arg(c.width));
        // Removes this page without animation, so the next width starts with a newly opened list.
        navigation->popViewControllerAnimated(false);
    }
}

TEST_F(SurveyList, PagesToTheEndAndAFailedPageIsAskedAgain)
{
    QNInvestigationHomeViewController* page = open();
    EXPECT_EQ(page->tableView()->tableFooterView(), nullptr);
    loadMore(page, 20);

    // The third page fails once: start does not move past it.
    dropListRequests();
    platform::RefreshFooter::of(page->tableView())->beginRefreshing();
    ASSERT_TRUE(testsupport::waitUntil([&] { return shownHudTexts().contains(QStringLiteral("网络不给力!")); }));
    EXPECT_EQ(page->investigaionFrames().size(), 20) << "the list stays";
    // start holds the offset of the last page that arrived, not of the next one: 0 after the first
    // page, 10 after the second. The next request asks for start + 10, and a failure must leave
    // the value alone.
    EXPECT_EQ(page->start(), 10);

    // Puts the working list action back in place of the one that drops connections.
    surveys = standin::InvestigationApiStandIn::install(station.server, *api);
    loadMore(page, 23);
    const QStringList starts = sentStarts();
    EXPECT_EQ(starts.mid(0, 2), (QStringList{"0", "10"}));
    // At least four: 0, 10, the failed 20 and the 20 that succeeded. The number isn't exact
    // because the transport may repeat a dropped request, so the loop checks that everything after
    // the first two is 20.
    EXPECT_GE(starts.size(), 4);
    for (const QString& start : starts.mid(2))
        EXPECT_EQ(start, QStringLiteral("20")) << "the failed page is asked again, never the one after it";
    EXPECT_TRUE(platform::RefreshFooter::of(page->tableView())->isHidden());
    auto* tip = qobject_cast<QLabel*>(page->tableView()->tableFooterView());
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->text(), QStringLiteral("已显示全部内容"));

    // Pulling down after the end starts from 0 with the footer back.
    platform::RefreshHeader::of(page->tableView())->beginRefreshing();
    const qsizetype asked = sentStarts().size();
    ASSERT_TRUE(testsupport::waitUntil([&] { return sentStarts().size() == asked + 1; }));
    // The first page replaces the 23 rows instead of being added to them.
    ASSERT_TRUE(testsupport::waitUntil([&] { return page->investigaionFrames().size() == 10; }));
    EXPECT_EQ(sentStarts().last(), QStringLiteral("0"));
    EXPECT_FALSE(platform::RefreshFooter::of(page->tableView())->isHidden());
    EXPECT_EQ(page->tableView()->tableFooterView(), nullptr);
    EXPECT_EQ(requestsTo(QStringLiteral("investigation/list")).last().form().queryItemValue(QStringLiteral("count")),
              QStringLiteral("10"));
}

TEST_F(SurveyList, APullUpDuringARefreshWaitsSoPagesComeInOrderAndOnce)
{
    QNInvestigationHomeViewController* page = open();
    loadMore(page, 20);
    // The two calls follow each other with no event loop in between, so the first page can't have
    // arrived when the second call is made. Had that call been sent, a further start would show up
    // in the list of requests checked at the end.
    page->pulledDown();
    page->loadInvestigationData(true); // the footer's action while the first page is on its way: not sent
    ASSERT_TRUE(testsupport::waitUntil([&] { return sentStarts().size() == 3; }));
    ASSERT_TRUE(testsupport::waitUntil([&] { return page->investigaionFrames().size() == 10; }));
    // Once the refresh is done a pull-up works again and asks for 10, the page after the new first
    // one.
    loadMore(page, 20);
    EXPECT_EQ(sentStarts(), (QStringList{"0", "10", "0", "10"}));
    EXPECT_EQ(distinctSurveys(page), 20) << "no page twice";
}

TEST_F(SurveyList, AFailedPullDownLeavesThePositionWithTheRows)
{
    QNInvestigationHomeViewController* page = open();
    loadMore(page, 20);
    dropListRequests();
    platform::RefreshHeader::of(page->tableView())->beginRefreshing();
    ASSERT_TRUE(testsupport::waitUntil([&] { return shownHudTexts().contains(QStringLiteral("网络不给力!")); }));
    EXPECT_EQ(page->investigaionFrames().size(), 20) << "the rows stay";
    // If the failed refresh had set the position back to 0, the next pull-up would ask for 10
    // again and add rows the list already has.
    EXPECT_EQ(page->start(), 10) << "and so does the position";

    surveys = standin::InvestigationApiStandIn::install(station.server, *api);
    loadMore(page, 23);
    // The failed first page may be asked more than once by the transport; then the third page.
    const QStringList starts = sentStarts();
    ASSERT_GE(starts.size(), 4);
    EXPECT_EQ(starts.mid(0, 2), (QStringList{"0", "10"}));
    // Everything between the first two requests and the last must be a try of the first page. With
    // 5 requests, mid(2, 2) has to be two zeros; the size check above keeps the count at one or
    // more.
    EXPECT_EQ(starts.mid(2, starts.size() - 3), QStringList(starts.size() - 3, QStringLiteral("0")));
    EXPECT_EQ(starts.last(), QStringLiteral("20"));
    EXPECT_EQ(distinctSurveys(page), 23) << "every survey once";
}

TEST_F(SurveyList, ACardFollowsTheVoterCountItsSurveyPageReceives)
{
    QNInvestigationHomeViewController* list = open();
    // Looks the survey up anew at each call, because a pointer into the list's rows may not
    // outlive a change to them. It gives null if the survey isn't among the loaded rows.
    const auto card = [list]() -> const QNInvestigationtFrames* {
        for (const QNInvestigationtFrames& frame : list->investigaionFrames()) {
            if (frame.investigation().investigation_id == QStringLiteral("302"))
                return &frame;
        }
        return nullptr;
    };
    ASSERT_NE(card(), nullptr);
    // Kept as a copy of the text, since the card's own value changes with the vote.
    const QString before = card()->investigation().vote_num.toString();

    logIn();
    auto* page = qobject_cast<QNInvestigationVoteController*>(
        push(QStringLiteral("QNInvestigationVoteController"), {{QStringLiteral("investigation_id"), "302"}}));
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(testsupport::waitUntil([&] { return page->model().has_value(); }));
    // Both pages must begin with the same number, or the step of one checked below would prove
    // nothing about the list.
    EXPECT_EQ(page->model()->voteNumText(), before);
    auto* option = qobject_cast<QNInvestigationVoteOptionCell*>(
        page->tableView()->cellForRowAtIndexPath({QNInvestigationVoteController::OptionsSection, 0}));
    ASSERT_NE(option, nullptr);
    option->tapArea()->click();
    auto* button = qobject_cast<QNInvestigationVoteBtnCell*>(
        surveytest::shownCell(page->tableView(), {QNInvestigationVoteController::ButtonSection, 0}));
    ASSERT_NE(button, nullptr);
    button->voteButton()->click();
    // Results appear once the vote has been accepted. The new count is read after that, from the
    // survey page's own model.
    ASSERT_TRUE(testsupport::waitUntil([&] { return page->model()->showsResults(); }));
    const QString after = page->model()->voteNumText();
    EXPECT_EQ(after, QString::number(before.toInt() + 1));

    ASSERT_NE(card(), nullptr);
    EXPECT_EQ(card()->investigation().vote_num.toString(), after) << "the list follows the vote";
    // The row is the distance between two pointers into the same array, so the list must not
    // change between the two reads.
    const int row = int(card() - list->investigaionFrames().data());
    auto* cell = qobject_cast<QNInvestigationCell*>(list->tableView()->cellForRowAtIndexPath({0, row}));
    ASSERT_NE(cell, nullptr);
    // Only the end of the label is compared, so text in front of the number doesn't matter.
    EXPECT_TRUE(cell->cellView()->voteNumLabel()->text().endsWith(after));
}

// Without a login the button pushes the login page on the same navigation, which is then popped
// back to the list. With a login the form is presented over the list inside a navigation
// controller of its own, so the test looks at that controller's top page.
TEST_F(SurveyList, FloatingButtonAsksALoginThenOpensTheForm)
{
    QNInvestigationHomeViewController* page = open();
    page->comentBtn()->click();
    EXPECT_TRUE(navigation->topViewController()->inherits("ZRLoginViewController"));
    // Lets the push finish before the login page is popped again.
    settle();
    navigation->popToViewController(page, false);
    settle();

    logIn();
    page->comentBtn()->click();
    settle();
    platform::ViewController* presented = page->presentedViewController();
    ASSERT_NE(presented, nullptr);
    auto* presentedNavigation = qobject_cast<platform::NavigationController*>(presented);
    ASSERT_NE(presentedNavigation, nullptr);
    EXPECT_TRUE(presentedNavigation->topViewController()->inherits("QNInvestigationSuggestViewController"));
}
