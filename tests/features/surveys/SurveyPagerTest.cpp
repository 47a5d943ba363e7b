// The survey pager: its two pages and titles, the comment count from the survey and after
// accepted comments, the panel over two keyboard heights, a refused comment kept, and sharing.
#include "features/account/QNUserTool.h"
#include "features/community/QNAllCommentController.h"
#include "features/community/QNCommentBarView.h"
#include "features/community/QNCommentView.h"
#include "features/surveys/QNVotePageViewController.h"
#include "platform/Animation.h"
#include "platform/KeyboardNotifier.h"
#include "platform/NavigationItem.h"
#include "platform/ShareService.h"
#include "platform/ShareSheet.h"
#include "tests/features/surveys/SurveysTestSupport.h"
#include "tests/support/TestHelpers.h"

using surveytest::SurveyStation;

class SurveyPager : public SurveyStation {
protected:
    // Editing ends while the window still exists, so this comes before the base class tears its
    // part down. The height returns to 216 because the notifier is shared: a test that leaves it
    // at 271 would shift the panel in the tests after it.
    void TearDown() override
    {
        platform::KeyboardNotifier::endEditing(window.get());
        platform::KeyboardNotifier::shared().setKeyboardHeight(216);
        SurveyStation::TearDown();
    }
    // Pushes the pager by class name with the survey as properties, the way a list would hand it
    // over. The survey carries an id and a title and no comment count, so a count seen later has
    // come from the station. The null check is an EXPECT because gtest's ASSERT macros need a
    // function that returns void.
    QNVotePageViewController* open(const QString& id, const QString& title)
    {
        QNInvestigation survey;
        survey.investigation_id = id;
        survey.title = title;
        auto* pager = qobject_cast<QNVotePageViewController*>(
            push(QStringLiteral("QNVotePageViewController"),
                 {{QStringLiteral("investigation_id"), id},
                  {QStringLiteral("upInvestigation"), QVariant::fromValue(survey)}}));
        EXPECT_NE(pager, nullptr);
        settle();
        return pager;
    }
    QNCommentBarView* bar(QNVotePageViewController* pager) const { return pager->commentHost()->commentBar(); }
    QNCommentView* panel(QNVotePageViewController* pager) const { return pager->commentHost()->commentView(); }
};

TEST_F(SurveyPager, TwoPagesTheirTitlesAndTheCommentCount)
{
    QNVotePageViewController* pager = open(QStringLiteral("301"), QStringLiteral("您对公交线路调整的看法"));
    EXPECT_EQ(pager->title(), QStringLiteral("民意调查"));
    EXPECT_EQ(pager->currentPage(), pager->votePage());
    ASSERT_TRUE(testsupport::waitUntil([&] { return bar(pager)->getCommNumForCommentBtn() == 25; }));
    // The pager and its vote page each ask for the survey, so the count in the bar does not prove
    // that the vote page has its model. The picture needs both.
    ASSERT_TRUE(testsupport::waitUntil([&] { return pager->votePage()->model().has_value(); }));
    testsupport::saveWidgetPicture(window.get(), QStringLiteral("survey-pager"));

    bar(pager)->commBtn()->click();
    settle();
    EXPECT_EQ(pager->currentPage(), pager->allCommentsPage());
    EXPECT_EQ(pager->title(), QStringLiteral("全部评论"));
    EXPECT_EQ(pager->allCommentsPage()->kind(), QNAllCommentController::Kind::Investigation);
    bar(pager)->commBtn()->click();
    EXPECT_EQ(pager->currentPage(), pager->allCommentsPage()) << "nothing while the comments show";
    // The list is complete for this step at 20 entries while the bar counts 25, so the bar's
    // number must not be derived from the comments loaded so far.
    ASSERT_TRUE(testsupport::waitUntil([&] { return pager->allCommentsPage()->commentFrames().size() == 20; }));
    testsupport::saveWidgetPicture(window.get(), QStringLiteral("survey-pager-comments"));

    // Going back takes two steps: from the comments to the vote page, which also restores the
    // title, and from there out of the pager.
    pager->back();
    settle();
    EXPECT_EQ(pager->currentPage(), pager->votePage());
    EXPECT_EQ(pager->title(), QStringLiteral("民意调查"));
    pager->back();
    settle();
    // The pager has been popped and may be gone, so its address is compared and nothing is read
    // through it.
    EXPECT_NE(navigation->topViewController(), pager);
}

TEST_F(SurveyPager, PanelOverTwoKeyboardHeightsAndCommentsCounted)
{
    platform::KeyboardNotifier::shared().setKeyboardHeight(216);
    QNVotePageViewController* pager = open(QStringLiteral("302"), QStringLiteral("社区图书角开放时间调查"));
    ASSERT_TRUE(testsupport::waitUntil([&] { return bar(pager)->getCommNumForCommentBtn() == 3; }));
    // Measured before the keyboard comes up, as the expected shifts below are built from this
    // height.
    const double panelHeight = panel(pager)->height();
    bar(pager)->inputTextField()->becomeFirstResponder();
    animations.advance(300);
    QWidget* cover = pager->commentHost()->cover();
    ASSERT_NE(cover, nullptr);
    EXPECT_DOUBLE_EQ(platform::Animation::opacity(cover), 0.5);
    // The shift is the keyboard height, the panel height and 64 together, upwards. A panel 100
    // high would stand at -216 - 100 - 64 = -380, and at -435 once the keyboard grows to 271.
    EXPECT_DOUBLE_EQ(pager->commentHost()->panelTranslation(), -216 - panelHeight - 64);
    EXPECT_FALSE(pager->navigationItem()->leftBarButtonItem()->isEnabled());
    EXPECT_FALSE(pager->navigationItem()->rightBarButtonItem()->isEnabled());
    // The height changes while the panel is already up, so the panel has to follow the notifier
    // and not just read it when editing begins.
    platform::KeyboardNotifier::shared().setKeyboardHeight(271);
    animations.advance(300);
    EXPECT_DOUBLE_EQ(pager->commentHost()->panelTranslation(), -271 - panelHeight - 64);

    // Logged out: the login page, the text thrown away.
    panel(pager)->textView()->setText(QStringLiteral("支持周末开放"));
    panel(pager)->composeBtn()->click();
    settle();
    EXPECT_TRUE(navigation->topViewController()->inherits("ZRLoginViewController"));
    settle();
    EXPECT_TRUE(panel(pager)->textView()->text().isEmpty());
    // The login page lies on top of the pager in the same stack, so popping back reaches the same
    // pager with its panel and count intact.
    navigation->popToViewController(pager, false);
    settle();

    logIn();
    for (const QString& text : {QStringLiteral("支持周末开放"), QStringLiteral("晚上也开吧")}) {
        panel(pager)->textView()->setText(text);
        panel(pager)->composeBtn()->click();
        // Read after the click but before the event loop runs again, so the answer has not been
        // handled and this is still the old count. The two rounds go from 3 to 4 and from 4 to 5.
        const int before = bar(pager)->getCommNumForCommentBtn();
        ASSERT_TRUE(testsupport::waitUntil([&] { return bar(pager)->getCommNumForCommentBtn() == before + 1; }));
    }
    EXPECT_EQ(bar(pager)->getCommNumForCommentBtn(), 5);
    // Two accepted comments raised the count without a further request for the survey, so the
    // pager adds them up itself.
    EXPECT_EQ(requestsTo(QStringLiteral("investigation/detail")).size(), 2) << "the pager's and the vote page's only";
    const QUrlQuery sent = requestsTo(QStringLiteral("investigation/send_comments")).last().form();
    EXPECT_EQ(sent.queryItemValue(QStringLiteral("investigation_id")), QStringLiteral("302"));
    // The station's own store agrees with the bar: 3 comments at the start and 2 accepted.
    EXPECT_EQ(surveys->comments()->commentCount(QStringLiteral("investigation"), QStringLiteral("302")), 5);
}

TEST_F(SurveyPager, AFailedCommentKeepsItsText)
{
    logIn();
    // Replaces the station's answer for this one action. The survey itself still loads normally,
    // which the count of 25 below depends on.
    api->action(QStringLiteral("investigation/send_comments"), [](const standin::StationApiStandIn::Call&) {
        return standin::StationApiStandIn::refused(QStringLiteral("评论失败"));
    });
    QNVotePageViewController* pager = open(QStringLiteral("301"), QStringLiteral("标题"));
    ASSERT_TRUE(testsupport::waitUntil([&] { return bar(pager)->getCommNumForCommentBtn() == 25; }));
    panel(pager)->textView()->setText(QStringLiteral("被拒绝的评论"));
    panel(pager)->composeBtn()->click();
    ASSERT_TRUE(
        testsupport::waitUntil([&] { return requestsTo(QStringLiteral("investigation/send_comments")).size() == 1; }));
    // The wait above ends when the request is recorded, which can be before its answer is handled.
    // The extra turn of the event loop lets the refusal arrive, and the clock then brings its
    // message into view.
    testsupport::runEventLoop(50);
    animations.advance(400);
    // Either wording passes: the general failure text or the reason the station gave.
    EXPECT_TRUE(shownHudTexts().contains(QStringLiteral("评论发送失败"))
                || shownHudTexts().contains(QStringLiteral("评论失败")));
    EXPECT_EQ(panel(pager)->textView()->text(), QStringLiteral("被拒绝的评论"));
    EXPECT_EQ(bar(pager)->getCommNumForCommentBtn(), 25);
}

// The same call is made twice, first logged out and then logged in. The first must lead to the
// login page, the second must hand the survey's title to the share service.
TEST_F(SurveyPager, SharingNeedsALoginAndTellsTheTitle)
{
    QNVotePageViewController* pager = open(QStringLiteral("301"), QStringLiteral("广告里的调查"));
    pager->share();
    EXPECT_TRUE(navigation->topViewController()->inherits("ZRLoginViewController"));
    settle();
    navigation->popToViewController(pager, false);
    settle();
    logIn();
    pager->share();
    EXPECT_EQ(platform::ShareService::shared().title(), QStringLiteral("广告里的调查"));
    // The wording is built by a static function from the title alone, so it can be checked with a
    // plain "T" and without a page.
    EXPECT_EQ(QNVotePageViewController::shareText(QStringLiteral("T")),
              QStringLiteral("我参与了T@无线栖川 的民意调查，说了我的心声，你也来参与一下吧！")
                  + QNUserTool::shareUrl());
    // An open share sheet is cancelled so that it does not stay over the window when the fixture
    // is torn down.
    if (auto* sheet = window->findChild<platform::ShareSheet*>())
        sheet->cancelButton()->click();
}
