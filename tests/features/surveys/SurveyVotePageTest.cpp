// The live vote page over the stand-in: ticks in single and multiple choice, the vote with and
// without a login, "12,15", results with bars, heights and the bar animation on the manual clock
// at W 375 and 414, an ended survey, and the report's answer.
#include "features/surveys/QNInvestigationVoteBtnCell.h"
#include "features/surveys/QNInvestigationVoteController.h"
#include "features/surveys/QNInvestigationVoteHeaderCell.h"
#include "features/surveys/QNInvestigationVoteOptionCell.h"
#include "features/surveys/QNLineSpacedLabel.h"
#include "platform/Screen.h"
#include "platform/TextAttributes.h"
#include "platform/UserDefaults.h"
#include "tests/features/surveys/SurveysTestSupport.h"
#include "tests/support/TestHelpers.h"

#include <QTest>

using surveytest::SurveyStation;

// Drives the live vote page through ticking, voting, the reload that follows and the display of
// results. Taps change the ticks in the page's model, a vote sends the ticked ids, and an accepted
// vote makes the page ask for the survey again, which is what switches it to results. Helpers read
// ticks from the model and looks from the cells, and they fetch a cell anew each time because a
// reload may replace it. Tests that replace a station answer after open change the reload without
// touching the first load.
class SurveyVotePage : public SurveyStation {
protected:
    // The page of a survey, with the survey and its hot comments arrived.
    QNInvestigationVoteController* open(const QString& id)
    {
        auto* page = qobject_cast<QNInvestigationVoteController*>(
            push(QStringLiteral("QNInvestigationVoteController"), {{QStringLiteral("investigation_id"), id}}));
        EXPECT_NE(page, nullptr);
        EXPECT_TRUE(testsupport::waitUntil([&] { return page->model().has_value(); }));
        // The hot comments are requested separately from the survey. Their arrival matters because
        // it turns on the flag that lets the result bars animate.
        EXPECT_TRUE(
            testsupport::waitUntil([&] { return requestsTo(QStringLiteral("investigation/comment")).size() >= 1; }));
        // The request is recorded before its answer is handled, so the event loop runs on a little
        // for the comments to reach the page.
        testsupport::runEventLoop(50);
        testsupport::processEvents();
        return page;
    }
    // Gives null when the table has no option cell at that row. Layout is forced at once so that
    // sizes and visibility can be read without waiting for a paint or layout event.
    QNInvestigationVoteOptionCell* option(QNInvestigationVoteController* page, int row)
    {
        auto* cell = qobject_cast<QNInvestigationVoteOptionCell*>(
            page->tableView()->cellForRowAtIndexPath({QNInvestigationVoteController::OptionsSection, row}));
        if (cell)
            cell->layoutNow();
        return cell;
    }
    // Reads the model and not the cells, so rows out of view count too. The model must have
    // arrived, which open waits for.
    QList<bool> ticks(QNInvestigationVoteController* page) const
    {
        QList<bool> list;
        for (const QNInvestigationVoteItemModel& item : page->model()->item)
            list << item.isSelect;
        return list;
    }
    // Clicks the cell's tap area directly. The ASSERT leaves this helper and not the calling test,
    // so a missing cell is reported and the test goes on.
    void tap(QNInvestigationVoteController* page, int row)
    {
        QNInvestigationVoteOptionCell* cell = option(page, row);
        ASSERT_NE(cell, nullptr);
        cell->tapArea()->click();
        testsupport::processEvents();
    }
    // Does not process events after the click, so a caller first sees what the page does at once,
    // such as pushing the login page or showing a message, and waits for the station itself.
    void vote(QNInvestigationVoteController* page)
    {
        auto* button = qobject_cast<QNInvestigationVoteBtnCell*>(
            surveytest::shownCell(page->tableView(), {QNInvestigationVoteController::ButtonSection, 0}));
        ASSERT_NE(button, nullptr);
        button->voteButton()->click();
    }
};

TEST_F(SurveyVotePage, SingleChoiceTicksOneAndVotingAsksALoginFirst)
{
    QNInvestigationVoteController* page = open(QStringLiteral("301"));
    EXPECT_EQ(page->title(), QStringLiteral("民意调查"));
    ASSERT_EQ(page->tableView()->numberOfSections(), 4);
    EXPECT_EQ(page->tableView()->numberOfRowsInSection(QNInvestigationVoteController::ButtonSection), 1);
    EXPECT_EQ(page->commentFrames().size(), 5);
    EXPECT_TRUE(
        platform::UserDefaults::standardUserDefaults().boolForKey(QNInvestigationVoteOptionCell::AnimationDefault))
        << "on once the hot comments arrived";
    tap(page, 0);
    tap(page, 1);
    // A second choice moves the tick instead of adding one.
    EXPECT_EQ(ticks(page), (QList<bool>{false, true, false}));
    tap(page, 1);
    EXPECT_EQ(ticks(page), (QList<bool>{false, true, false})) << "the ticked option again changes nothing";
    EXPECT_EQ(option(page, 1)->tapArea()->backgroundColor(), QColor(0xe2, 0xe2, 0xe2));
    EXPECT_TRUE(option(page, 1)->circleMarker()->isHighlighted());
    testsupport::saveWidgetPicture(window.get(), QStringLiteral("survey-vote-choice"));

    vote(page);
    EXPECT_TRUE(navigation->topViewController()->inherits("ZRLoginViewController"));
    settle();
    // The login page interrupts the vote before anything is sent, and the vote is not sent later
    // by itself: the test has to press the button again after logging in.
    EXPECT_TRUE(requestsTo(QStringLiteral("investigation/vote")).isEmpty());
    navigation->popToViewController(page, false);
    testsupport::processEvents();
    EXPECT_EQ(ticks(page), (QList<bool>{false, true, false})) << "ticks stay";
    EXPECT_FALSE(
        platform::UserDefaults::standardUserDefaults().boolForKey(QNInvestigationVoteOptionCell::AnimationDefault))
        << "off each time the page is about to appear";

    logIn();
    vote(page);
    // The results do not come with the answer to the vote. They appear when the survey has been
    // loaded again, so the model is what to wait for.
    ASSERT_TRUE(testsupport::waitUntil([&] { return page->model()->showsResults(); }));
    // The option ticked is the second one, and what is sent is its id, "12", not its row. Full
    // decoding makes the comparison independent of percent encoding.
    EXPECT_EQ(requestsTo(QStringLiteral("investigation/vote"))
                  .first()
                  .form()
                  .queryItemValue(QStringLiteral("options_id"), QUrl::FullyDecoded),
              QStringLiteral("12"));
    animations.advance(300);
    EXPECT_TRUE(shownHudTexts().contains(QStringLiteral("投票成功")));
    // In results mode the section stays but has no row, so the button cannot be pressed again.
    EXPECT_EQ(page->tableView()->numberOfRowsInSection(QNInvestigationVoteController::ButtonSection), 0);
    EXPECT_TRUE(option(page, 1)->circleMarker()->isHighlighted()) << "the user's own vote is marked";
    EXPECT_FALSE(option(page, 0)->circleMarker()->isHighlighted());
}

TEST_F(SurveyVotePage, MultipleChoiceSendsTheTickedInOrderAndNothingTickedSaysSo)
{
    logIn();
    QNInvestigationVoteController* page = open(QStringLiteral("302"));
    // Nothing is ticked yet, so this press must end in a message asking for a choice.
    vote(page);
    animations.advance(300);
    EXPECT_TRUE(shownHudTexts().contains(QStringLiteral("亲，请选择投票")));
    // The second option is tapped before the first, and the third is tapped twice. In multiple
    // choice a second tap takes the tick away, so the first two stay ticked.
    tap(page, 1);
    tap(page, 0);
    tap(page, 2);
    tap(page, 2);
    EXPECT_EQ(ticks(page), (QList<bool>{true, true, false}));
    EXPECT_TRUE(option(page, 0)->squareMarker()->isSelected());
    vote(page);
    ASSERT_TRUE(testsupport::waitUntil([&] { return !requestsTo(QStringLiteral("investigation/vote")).isEmpty(); }));
    // The ids follow the order of the options and not of the taps: 15 was ticked first, yet
    // "12,15" is sent. The comma may travel percent-encoded, hence the full decoding.
    EXPECT_EQ(requestsTo(QStringLiteral("investigation/vote"))
                  .first()
                  .form()
                  .queryItemValue(QStringLiteral("options_id"), QUrl::FullyDecoded),
              QStringLiteral("12,15"));
    EXPECT_EQ(surveys->votesOf(QStringLiteral("7"), QStringLiteral("302")), (QStringList{"12", "15"}));
}

TEST_F(SurveyVotePage, ARefusedVoteShowsItsReasonAndKeepsTheTicks)
{
    logIn();
    api->action(QStringLiteral("investigation/vote"), [](const standin::StationApiStandIn::Call&) {
        return standin::StationApiStandIn::refused(QStringLiteral("投票已结束"));
    });
    QNInvestigationVoteController* page = open(QStringLiteral("301"));
    tap(page, 2);
    vote(page);
    ASSERT_TRUE(testsupport::waitUntil([&] { return !shownHudTexts().contains(QStringLiteral("发送中...")); }));
    animations.advance(300);
    EXPECT_TRUE(shownHudTexts().contains(QStringLiteral("投票已结束")));
    EXPECT_EQ(ticks(page), (QList<bool>{false, false, true}));
    // The single request is the one from opening the page. A refusal must not reload, as the fresh
    // survey would wipe the ticks the user may want to send again.
    EXPECT_EQ(requestsTo(QStringLiteral("investigation/detail")).size(), 1) << "not reloaded";
}

TEST_F(SurveyVotePage, NoTickAndNoSecondVoteUntilTheSurveyAsVotedHasCome)
{
    logIn();
    QNInvestigationVoteController* page = open(QStringLiteral("302"));
    // Installed after open, so the first load got the real survey and just the reload after the
    // vote is held back.
    api->action(QStringLiteral("investigation/detail"), [](const standin::StationApiStandIn::Call&) {
        standin::HttpResponse held = standin::StationApiStandIn::accepted(QJsonObject());
        held.delayMs = 600000; // not within the test
        return held;
    });
    tap(page, 0);
    vote(page);
    // One request from opening the page and one after the vote. From here on the page sits between
    // the accepted vote and the survey that shows it.
    ASSERT_TRUE(testsupport::waitUntil([&] { return requestsTo(QStringLiteral("investigation/detail")).size() == 2; }))
        << "the vote was accepted and the survey asked again";
    // The overlay is already gone while isVoting still holds, so a missing overlay does not mean
    // that the page takes input again.
    EXPECT_FALSE(shownHudTexts().contains(QStringLiteral("发送中...")));
    tap(page, 1);
    EXPECT_EQ(ticks(page), (QList<bool>{true, false, false})) << "ticks are not live";
    vote(page);
    // Lets a second vote that slipped through reach the station before the requests are counted.
    testsupport::processEvents();
    EXPECT_EQ(requestsTo(QStringLiteral("investigation/vote")).size(), 1);
    EXPECT_TRUE(page->isVoting());
}

TEST_F(SurveyVotePage, AnAcceptedVoteIsTheOnlyOneEvenWhenTheReloadAfterItFails)
{
    logIn();
    QNInvestigationVoteController* page = open(QStringLiteral("302"));
    // The reload fails outright here instead of staying open, so the page ends its voting state
    // while it still holds the survey from before the vote.
    api->action(QStringLiteral("investigation/detail"), [](const standin::StationApiStandIn::Call&) {
        standin::HttpResponse dropped;
        dropped.dropConnection = true;
        return dropped;
    });
    // Looks the button up on each use, because the table may have made new cells between the two
    // votes. Gives null when there is no button cell.
    const auto voteButton = [&] {
        auto* cell = qobject_cast<QNInvestigationVoteBtnCell*>(
            surveytest::shownCell(page->tableView(), {QNInvestigationVoteController::ButtonSection, 0}));
        return cell ? cell->voteButton() : nullptr;
    };
    QTest::mouseClick(option(page, 0)->tapArea(), Qt::LeftButton);
    ASSERT_NE(voteButton(), nullptr);
    QTest::mouseClick(voteButton(), Qt::LeftButton);
    ASSERT_TRUE(testsupport::waitUntil([&] { return requestsTo(QStringLiteral("investigation/detail")).size() >= 2; }))
        << "the vote was accepted and the survey asked again";
    ASSERT_TRUE(testsupport::waitUntil([&] { return !page->isVoting(); })) << "the reload failed";
    // The old survey still allows a choice and so still has a button. Keeping a second vote out
    // therefore cannot rest on the results mode; the page has to remember that its vote was
    // accepted.
    EXPECT_FALSE(page->model()->showsResults()) << "the survey as it was before the vote";

    QTest::mouseClick(option(page, 1)->tapArea(), Qt::LeftButton);
    QTest::mouseClick(voteButton(), Qt::LeftButton);
    // Checked before events are processed: a vote that starts shows its sending text at once, so
    // its absence means that the second press was dropped.
    EXPECT_FALSE(shownHudTexts().contains(QStringLiteral("发送中...")));
    testsupport::processEvents();
    EXPECT_EQ(requestsTo(QStringLiteral("investigation/vote")).size(), 1);
    EXPECT_EQ(surveys->votesOf(QStringLiteral("7"), QStringLiteral("302")).size(), 1);
}

TEST_F(SurveyVotePage, AnEndedSurveyTakesNoTapsAndHasNoButton)
{
    QNInvestigationVoteController* page = open(QStringLiteral("303"));
    EXPECT_EQ(page->model()->statusText(), QStringLiteral("已结束"));
    // The survey has ended but its results are withheld, so it is drawn in choice mode with taps
    // and button taken away.
    EXPECT_FALSE(page->model()->showsResults());
    // With this attribute Qt passes mouse events by the cell and its children, so a tap does not
    // reach the option at all.
    EXPECT_TRUE(option(page, 0)->testAttribute(Qt::WA_TransparentForMouseEvents));
    // Here the button is judged by the height of its row, which must take up no space.
    EXPECT_EQ(page->tableView()->rectForRowAtIndexPath({QNInvestigationVoteController::ButtonSection, 0}).height(), 0);
    EXPECT_TRUE(option(page, 0)->barView()->isHidden()) << "no bars in choice mode";
    auto* header = qobject_cast<QNInvestigationVoteHeaderCell*>(
        page->tableView()->cellForRowAtIndexPath({QNInvestigationVoteController::HeaderSection, 0}));
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->statusLabel()->text(), QStringLiteral("已结束"));
    EXPECT_EQ(header->kindLabel()->text(), QStringLiteral("单选"));
}

TEST_F(SurveyVotePage, ResultsBarsHeightsAndTheAnimationAtTwoWidths)
{
    for (const int width : {375, 414}) {
        // Set before the page is opened, since the row heights and bar widths below are worked out
        // from the screen width.
        setScreenWidth(width);
        logIn();
        const QString id = width == 375 ? QStringLiteral("305") : QStringLiteral("304");
        // Vote first, so the page opens in results mode.
        api->action(QStringLiteral("investigation/detail"), [id](const standin::StationApiStandIn::Call&) {
            // A has_res of 0 is what puts the page into results mode. The nine options cover a
            // wording of several lines at row 0, an empty one at row 2 and short ones elsewhere.
            // The three results cover a full, a partial and an empty share, and rows 3 to 8 have
            // no result at all.
            return standin::HttpResponse::json(
                QJsonDocument(
                    QJsonObject{
                        {"ret", 0},
                        {"data",
                         QJsonObject{{"title", "T"},
                                     {"status", 1},
                                     {"has_res", 0},
                                     {"type", 1},
                                     {"content", "说明"},
                                     {"item",
                                      [] {
                                          QJsonArray items;
                                          for (int i = 0; i < 9; ++i)
                                              items.append(QJsonObject{{"item_id", QString::number(i)},
                                                                       {"item_content",
                                                                        i == 0       ? QString(60, QChar(0x5b57))
                                                                            : i == 2 ? QString()
                                                                                     : QStringLiteral("选项")}});
                                          return items;
                                      }()},
                                     {"res_item",
                                      QJsonArray{QJsonObject{{"res_o", "100%"}}, QJsonObject{{"res_o", "25.5%"}},
                                                 QJsonObject{{"res_o", ""}}}}}}})
                    .toJson());
        });
        QNInvestigationVoteController* page = open(id);
        ASSERT_TRUE(page->model()->showsResults());
        const double w = platform::Screen::mainScreen().width();
        // The wording gets the screen width less 72: 303 at 375 and 342 at 414. The expected
        // height is measured with the same label class, so the check does not depend on the
        // metrics of the font installed.
        const double h0 = QNLineSpacedLabel::fittedHeight(QString(60, QChar(0x5b57)), platform::systemFont(16), w - 72);
        ASSERT_GT(h0, 16);
        auto rowHeight = [&](int row) {
            return page->tableView()
                ->rectForRowAtIndexPath({QNInvestigationVoteController::OptionsSection, row})
                .height();
        };
        EXPECT_DOUBLE_EQ(rowHeight(0), h0 + 30);
        const double h1 = QNLineSpacedLabel::fittedHeight(QStringLiteral("选项"), platform::systemFont(16), w - 72);
        // A row is the wording plus 30, but at least 46, which is 16 + 30. A wording 20 high would
        // give 50, one of 16 or less gives 46.
        EXPECT_DOUBLE_EQ(rowHeight(1), h1 > 16 ? h1 + 30 : 46);
        EXPECT_DOUBLE_EQ(rowHeight(2), 46) << "a wording no higher than 16";
        EXPECT_DOUBLE_EQ(rowHeight(8), rowHeight(1) + 12) << "the last results row is 12 taller";

        // The comments arrived last, so the bars animate: the options come in one after another.
        QNInvestigationVoteOptionCell* first = option(page, 0);
        QNInvestigationVoteOptionCell* second = option(page, 1);
        ASSERT_TRUE(first && second);
        // Despite its name this is a count and not a flag: it says how many times the bars have
        // been set to animate, and the limit further down is checked against it.
        EXPECT_EQ(first->isAnimation(), 1);
        // The manual clock has not moved yet, so the bar is still empty and its percentage hidden.
        EXPECT_EQ(first->barView()->width(), 0);
        EXPECT_FALSE(first->percentLabel()->isVisible());
        animations.advance(300 + 600 + 20);
        const double wording = w - 72;
        // The full bar is 303 - 58 = 245 wide at 375 and 342 - 58 = 284 at 414. The tolerance of 1
        // allows for widget widths being whole pixels.
        EXPECT_NEAR(first->barView()->width(), wording - 58, 1) << "100% is the wording width less 58";
        EXPECT_EQ(first->percentLabel()->text(), QStringLiteral("100%"));
        EXPECT_TRUE(first->percentLabel()->isVisible());
        // The final width is 245 * 0.255, about 62, or 284 * 0.255, about 72. The bar must have
        // started and must not have gone past that.
        EXPECT_EQ(second->barView()->width() > 0 && second->barView()->width() < (wording - 58) * 0.255 + 1, true)
            << "the second bar, 0.2 s behind, is still growing";
        animations.advance(1000);
        EXPECT_NEAR(second->barView()->width(), (wording - 58) * 0.255, 1);
        EXPECT_EQ(option(page, 2)->barView()->width(), 0) << "an empty share";
        EXPECT_TRUE(first->barView()->styleSheet().contains(QStringLiteral("#de1968")));
        // The colours repeat after a round of options, so the ninth has the same one as the first.
        EXPECT_EQ(QNInvestigationVoteOptionCell::barColor(8), QNInvestigationVoteOptionCell::barColor(0));
        testsupport::saveWidgetPicture(window.get(), QStringLiteral("survey-vote-results-%1").arg(width));

        // A reload animates again only up to the limit: once below 414, twice from 414.
        page->tableView()->reloadData();
        // Fetched again, because a reload may hand out another cell and the old pointer must not
        // be used.
        first = option(page, 0);
        animations.advance(2000);
        page->tableView()->reloadData();
        first = option(page, 0);
        animations.advance(2000);
        // The page has been filled three times by now, once on opening and twice by reloads. Below
        // 414 the count stays at 1, from 414 it stops at 2.
        EXPECT_EQ(first->isAnimation(), width < 414 ? 1 : 2);
        // The bar has its full width even when the last reload was past the limit, so a bar that
        // is not animated must be set to its end state directly.
        EXPECT_NEAR(first->barView()->width(), wording - 58, 1);
        // The page is taken off so that the next width starts with a new one, measured for that
        // width.
        navigation->popViewControllerAnimated(false);
        testsupport::processEvents();
    }
}

TEST_F(SurveyVotePage, AReportSaysSuccessOnlyWhenAccepted)
{
    logIn();
    QNInvestigationVoteController* page = open(QStringLiteral("301"));
    const QString comment = page->commentFrames().first()->comment().comment_id;
    page->reportSuccess(QStringLiteral("广告"), comment);
    ASSERT_TRUE(testsupport::waitUntil([&] { return requestsTo(QStringLiteral("investigation/report")).size() == 1; }));
    animations.advance(400);
    EXPECT_TRUE(testsupport::waitUntil([&] { return shownHudTexts().contains(QStringLiteral("举报成功")); }));
    // The first success text has to leave the overlay before the second report, or it would be
    // mistaken for that report's answer.
    animations.advance(1000);
    page->reportSuccess(QStringLiteral("广告"), comment); // a second report by the same user is refused
    ASSERT_TRUE(testsupport::waitUntil([&] { return requestsTo(QStringLiteral("investigation/report")).size() == 2; }));
    // The overlay moves with the manual clock and the answer with the event loop, so the clock is
    // advanced inside the wait. The overlay must also hold some text: an empty one would satisfy
    // the check for a missing success text before the refusal had appeared.
    ASSERT_TRUE(testsupport::waitUntil([&] {
        animations.advance(50);
        return !shownHudTexts().isEmpty() && !shownHudTexts().contains(QStringLiteral("举报成功"));
    }));
    EXPECT_FALSE(shownHudTexts().contains(QStringLiteral("举报成功")));
    // Tried while still logged in, so the empty reason alone has to stop it. The next call has a
    // reason but no login.
    page->reportSuccess(QString(), comment);
    stationtest::StationFixture::logOut();
    page->reportSuccess(QStringLiteral("广告"), comment);
    // A request sent by mistake gets time to arrive, so the count still at 2 shows that neither
    // call sent one.
    testsupport::runEventLoop(50);
    EXPECT_EQ(requestsTo(QStringLiteral("investigation/report")).size(), 2) << "no reason or no login: nothing sent";
}
