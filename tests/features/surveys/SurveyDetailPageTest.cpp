// The survey page with inline vote controls: single choice kept within one cell (two cells side
// by side), geometry and heights, voting without a login and the reload after refusals, and the
// result bars.
#include "features/surveys/QNInvestigationDetailViewController.h"
#include "features/surveys/QNInvestigationVoteCell.h"
#include "features/surveys/QNInvestigationVoteOptionCell.h"
#include "features/surveys/QNLineSpacedLabel.h"
#include "platform/Screen.h"
#include "platform/TextAttributes.h"
#include "tests/features/surveys/SurveysTestSupport.h"
#include "tests/support/TestHelpers.h"

#include <QJsonArray>

using surveytest::SurveyStation;

namespace {

// Makes one survey as the server's JSON. Ids count up from 10, so option 1 is "11". Only the first
// two options get a res_item entry; with three or more options the results are shorter than the
// options, which lets a test reach the case of an option without a result.
QJsonObject surveyData(int type, int hasRes, int options)
{
    QJsonArray items;
    QJsonArray results;
    for (int i = 0; i < options; ++i) {
        items.append(
            QJsonObject{{"item_id", QString::number(10 + i)}, {"item_content", QStringLiteral("选项%1").arg(i)}});
        if (i < 2)
            results.append(QJsonObject{{"res_o", i == 0 ? "50%" : "25%"}});
    }
    return QJsonObject{{"content", QStringLiteral("说明")},
                       {"type", type},
                       {"has_res", hasRes},
                       {"item", items},
                       {"res_item", results}};
}

// Reads the ticks in the order of voteArray, so index i here is option i of surveyData.
QList<bool> ticks(const QNInvestigationVoteCell& cell)
{
    QList<bool> list;
    for (const QNInvestigationVoteControl* control : cell.voteArray())
        list << control->isSelect;
    return list;
}

} // namespace

TEST(SurveyInlineVoteCell, SingleChoiceStaysWithinItsOwnCell)
{
    struct Case {
        int type;
        QList<bool> afterTwoTaps;
    };
    // Both types get the same taps. Type 0 moves the tick from option 0 to option 1, while type 1
    // keeps both.
    for (const Case& c : {Case{0, {false, true, false}}, Case{1, {true, true, false}}}) {
        QNInvestigationVoteCell first;
        QNInvestigationVoteCell second;
        for (QNInvestigationVoteCell* cell : {&first, &second}) {
            cell->resize(375, int(QNInvestigationVoteCell::heightWithContent(surveyData(c.type, 1, 3))));
            cell->setData(surveyData(c.type, 1, 3));
        }
        // The second cell is tapped before the first: if the single choice reached across cells,
        // the later taps in the first cell would clear this tick and the check below would fail.
        second.voteArray().at(2)->click();
        first.voteArray().at(0)->click();
        first.voteArray().at(1)->click();
        EXPECT_EQ(ticks(first), c.afterTwoTaps) << c.type;
        EXPECT_EQ(ticks(second), (QList<bool>{false, false, true})) << "the other cell keeps its tick";
        QString sent;
        // Keeps the ids handed to the delegate. They are read right after voteSubmit without
        // running the event loop, so the cell has to call its delegate directly. Several ids
        // arrive joined by commas in option order, as in "10,11".
        struct Catch : QNInvestigationVoteCellDelegate {
            QString* out;
            void investigationVoteCell(const QString& ids) override { *out = ids; }
        } delegate;
        delegate.out = &sent;
        first.setDelegate(&delegate);
        first.voteSubmit();
        EXPECT_EQ(sent, c.type == 0 ? QStringLiteral("11") : QStringLiteral("10,11"));
    }
    // A second tap on a ticked single choice unticks it; results mode takes no taps.
    QNInvestigationVoteCell cell;
    cell.resize(375, 300);
    cell.setData(surveyData(0, 1, 2));
    cell.voteArray().at(0)->click();
    cell.voteArray().at(0)->click();
    EXPECT_EQ(ticks(cell), (QList<bool>{false, false}));
    // The same cell is filled again, now with has_res 0, which turns it from voting to results.
    // The controls still exist in this mode, so the click reaches one and must leave it unticked.
    cell.setData(surveyData(0, 0, 2));
    cell.voteArray().at(0)->click();
    EXPECT_EQ(ticks(cell), (QList<bool>{false, false}));
}

TEST(SurveyInlineVoteCell, ControlsGeometryHeightsAndBars)
{
    const QJsonObject data = surveyData(0, 1, 9);
    const double w = platform::Screen::mainScreen().width();
    // The description's height depends on the font and on the width that is left after 24 of
    // margins, so it is measured here with the same label class rather than written as a number.
    const double description =
        QNLineSpacedLabel::fittedHeight(QStringLiteral("说明"), platform::systemFont(16), w - 24);
    // With has_res 1 the nine options add 540 and the vote button's strip adds 55. With has_res 2
    // the strip is gone and the rest stays the same. An empty object gives a fixed 50.
    EXPECT_DOUBLE_EQ(QNInvestigationVoteCell::heightWithContent(data), description + 28 + 60 * 9 + 12 + 55);
    EXPECT_DOUBLE_EQ(QNInvestigationVoteCell::heightWithContent(surveyData(0, 2, 9)), description + 28 + 60 * 9 + 12);
    EXPECT_DOUBLE_EQ(QNInvestigationVoteCell::heightWithContent({}), 50);

    QNInvestigationVoteCell cell;
    cell.resize(int(w), int(QNInvestigationVoteCell::heightWithContent(data)));
    cell.setData(data);
    ASSERT_EQ(cell.voteArray().size(), 9);
    EXPECT_EQ(cell.voteArray().at(0)->height(), 60);
    // Tops are 66 apart: 60 for the control and a gap of 6.
    EXPECT_EQ(cell.voteArray().at(1)->y() - cell.voteArray().at(0)->y(), 66);
    ASSERT_NE(cell.voteButton(), nullptr);
    // QRect::bottom() is y + height - 1, so the 1 is added back to get the real edge. The button
    // must end 6 above the bottom of the content view.
    EXPECT_EQ(cell.voteButton()->geometry().bottom() + 1, cell.contentView()->height() - 42 + 36);

    QNInvestigationVoteCell results;
    results.resize(int(w), 700);
    results.setData(surveyData(1, 0, 9));
    EXPECT_EQ(results.voteButton(), nullptr);
    // Index 8 covers two edges at once: its bar colour comes round to that of index 0, and it has
    // no entry in the two-entry res_item.
    QNInvestigationVoteControl* ninth = results.voteArray().at(8);
    ASSERT_NE(ninth->progressView(), nullptr);
    EXPECT_EQ(ninth->progressView()->progressTintColor(),
              results.voteArray().at(0)->progressView()->progressTintColor());
    EXPECT_EQ(ninth->progressView()->progressTintColor(), QNInvestigationVoteOptionCell::barColor(0));
    // The bars get 400 ms of event loop before their progress is read. "50%" then reads as 0.5.
    testsupport::runEventLoop(400);
    EXPECT_FLOAT_EQ(results.voteArray().at(0)->progressView()->progress(), 0.5f);
    EXPECT_FLOAT_EQ(ninth->progressView()->progress(), 0) << "beyond a short res_item: an empty bar";
}

// Opens survey pages by id on the navigation of SurveyStation, and finds the vote cell in the
// page's table.
class SurveyDetailPage : public SurveyStation {
protected:
    // Uses EXPECT because ASSERT returns without a value and can't stand in a function that
    // returns a pointer. After a failure the caller therefore gets null.
    QNInvestigationDetailViewController* open(const QString& id)
    {
        auto* page = qobject_cast<QNInvestigationDetailViewController*>(
            push(QStringLiteral("QNInvestigationDetailViewController"), {{QStringLiteral("investigation_id"), id}}));
        EXPECT_NE(page, nullptr);
        return page;
    }
    QNInvestigationVoteCell* voteCell(QNInvestigationDetailViewController* page)
    {
        // The vote cell is the single row looked up in section 1. The cast gives null when another
        // kind of cell is there, so callers check before using it.
        return qobject_cast<QNInvestigationVoteCell*>(page->tableView()->cellForRowAtIndexPath({1, 0}));
    }
};

TEST_F(SurveyDetailPage, VotesWithoutALoginAndLoadsAgainAfterEveryAnswer)
{
    QNInvestigationDetailViewController* page = open(QStringLiteral("301"));
    EXPECT_EQ(page->title(), QStringLiteral("民意调查"));
    EXPECT_EQ(page->tableView()->numberOfSections(), 3);
    ASSERT_TRUE(testsupport::waitUntil([&] { return page->investigationtFrames().has_value(); }));
    // Survey and comments are awaited separately, and events are then processed so that the table
    // has caught up before a cell is taken from it.
    ASSERT_TRUE(testsupport::waitUntil([&] { return page->commentFrames().size() == 5; }));
    testsupport::processEvents();
    QNInvestigationVoteCell* cell = voteCell(page);
    ASSERT_NE(cell, nullptr);
    ASSERT_EQ(cell->voteArray().size(), 3);
    // Submitting with nothing ticked shows a hint and must send nothing. The check on the first
    // vote request below covers this too: an empty request sent here would be that first one.
    cell->voteSubmit();
    animations.advance(300);
    EXPECT_TRUE(shownHudTexts().contains(QStringLiteral("亲，请选择投票")));

    cell->voteArray().at(1)->click();
    cell->voteButton()->click();
    // One detail request came from opening the page, so the second is the reload after the vote.
    ASSERT_TRUE(testsupport::waitUntil([&] { return requestsTo(QStringLiteral("investigation/detail")).size() == 2; }));
    const QUrlQuery sent = requestsTo(QStringLiteral("investigation/vote")).first().form();
    EXPECT_EQ(sent.queryItemValue(QStringLiteral("options_id")), QStringLiteral("12"));
    EXPECT_FALSE(sent.hasQueryItem(QStringLiteral("user_name")));
    EXPECT_TRUE(sent.hasQueryItem(QStringLiteral("mobile")));
    // A missing has_res reads as -1, so it can't pass for the 0 that means results.
    ASSERT_TRUE(testsupport::waitUntil([&] { return page->dataSource().value("has_res").toInt(-1) == 0; }))
        << "the vote counted (under the logged-out id), so the reloaded survey shows results";
    testsupport::processEvents();
    // The cell is asked for again, since the pointer from before the reload may no longer be the
    // one shown.
    cell = voteCell(page);
    ASSERT_NE(cell, nullptr);
    ASSERT_EQ(cell->voteArray().size(), 3);
    EXPECT_NE(cell->voteArray().at(0)->progressView(), nullptr);
    EXPECT_EQ(cell->voteButton(), nullptr);
    testsupport::saveWidgetPicture(window.get(), QStringLiteral("survey-detail"));
}

TEST_F(SurveyDetailPage, ARefusedVoteShowsWhyAndStillReloads)
{
    QNInvestigationDetailViewController* page = open(QStringLiteral("303"));
    ASSERT_TRUE(testsupport::waitUntil([&] { return page->investigationtFrames().has_value(); }));
    testsupport::processEvents();
    QNInvestigationVoteCell* cell = voteCell(page);
    ASSERT_NE(cell, nullptr);
    cell->voteArray().at(0)->click();
    cell->voteSubmit();
    // A refused vote must lead to the second detail request as well, and the reason must still be
    // on screen after it.
    ASSERT_TRUE(testsupport::waitUntil([&] { return requestsTo(QStringLiteral("investigation/detail")).size() == 2; }));
    animations.advance(300);
    EXPECT_TRUE(shownHudTexts().contains(QStringLiteral("投票已结束")));
}
