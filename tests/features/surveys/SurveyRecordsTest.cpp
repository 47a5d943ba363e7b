// The survey records: state words, substitutes for missing values, options with their results
// and modes, and codes as numbers or texts.
#include "services/station/QNInvestigation.h"
#include "services/station/QNInvestigationVoteModel.h"
#include "tests/support/TestHelpers.h"

#include <gtest/gtest.h>

// Checks how survey records turn loose station data into words, flags and numbers, with no page,
// station or event loop involved. The list record holds its status as text; the detail record is
// built from a JSON object and passes its modes and results on to its options while it is
// constructed. Values may be missing, null, numbers or texts, and the cases fix what each of these
// becomes.
TEST(SurveyRecords, ListStateWordsFromNumbersTextsAndNothing)
{
    struct Case {
        QString status;
        QString words;
    };
    // The status is read as a leading whole number, and zero means ended. " 3x" gives 3 and "-1"
    // gives -1, both not zero and so in progress, while "" and "abc" give 0.
    const QList<Case> cases = {{"0", "已结束"},   {"1", "进行中"},   {"2", "进行中"}, {"", "已结束"},
                               {"abc", "已结束"}, {" 3x", "进行中"}, {"-1", "进行中"}};
    for (const Case& c : cases) {
        QNInvestigation survey;
        survey.status = c.status;
        EXPECT_EQ(survey.statusWords(), c.words) << c.status.toStdString();
    }
}

TEST(SurveyRecords, DetailSubstitutesAndModes)
{
    // With no fields at all, has_res and type both count as 0. For has_res that means results are
    // shown, and for type it means single choice.
    const QNInvestigationVoteModel empty(QJsonObject{});
    EXPECT_EQ(empty.titleText(), QString(""));
    EXPECT_EQ(empty.voteResText(), QStringLiteral("无"));
    EXPECT_EQ(empty.statusText(), QString("")) << "a detail without status gives no words";
    EXPECT_TRUE(empty.showsResults());
    EXPECT_TRUE(empty.isRadio());
    EXPECT_TRUE(empty.item.isEmpty());

    // An explicit JSON null must end in the same substitutes as a missing key.
    const QNInvestigationVoteModel nulls(testsupport::json(R"({"vote_res": null, "status": null, "title": null})"));
    EXPECT_EQ(nulls.voteResText(), QStringLiteral("无"));
    EXPECT_EQ(nulls.statusText(), QString(""));

    struct Case {
        const char* json;
        bool results;
        bool radio;
        QString status;
    };
    // The sense of has_res is inverted: 1 hides the results and 0 shows them. Numbers and texts
    // are equal, so "1" acts as 1, and "x" or "" fall back to 0. For type, 0 is single choice and
    // both 1 and 2 are multiple.
    const QList<Case> cases = {
        {R"({"has_res": 1, "type": 0, "status": 1})", false, true, QStringLiteral("进行中")},
        {R"({"has_res": "1", "type": "1", "status": "0"})", false, false, QStringLiteral("已结束")},
        {R"({"has_res": 0, "type": 2, "status": 2})", true, false, QStringLiteral("进行中")},
        {R"({"has_res": "x", "type": "", "status": 0})", true, true, QStringLiteral("已结束")},
    };
    for (const Case& c : cases) {
        QJsonObject data = testsupport::json(c.json);
        // One id is a text and the other a number, so the check on the second option shows that
        // itemId gives text for both. Two options also show that the modes reach more than the
        // first.
        data.insert("item", QJsonArray{QJsonObject{{"item_id", "1"}}, QJsonObject{{"item_id", 2}}});
        const QNInvestigationVoteModel model(data);
        EXPECT_EQ(model.showsResults(), c.results) << c.json;
        EXPECT_EQ(model.isRadio(), c.radio) << c.json;
        EXPECT_EQ(model.statusText(), c.status) << c.json;
        ASSERT_EQ(model.item.size(), 2);
        for (const QNInvestigationVoteItemModel& option : model.item) {
            EXPECT_EQ(option.isShowProgressView, c.results);
            EXPECT_EQ(option.isRadio, c.radio);
            EXPECT_FALSE(option.isSelect);
        }
        EXPECT_EQ(model.item.at(1).itemId(), QStringLiteral("2"));
    }
}

TEST(SurveyRecords, OptionsTakeTheirResultsByIndexAndTheirTag)
{
    // Results are matched to options by position and not by id. There are three options and two
    // results, the second of them null, so the list covers a present, a null and an absent result.
    const QNInvestigationVoteModel model(testsupport::json(R"({
        "item": [{"item_id": "a", "item_content": "甲", "isChecked": "1"}, {"item_id": "b"}, {"item_content": null}],
        "res_item": [{"res_o": "62.5%"}, {"res_o": null}]})"));
    ASSERT_EQ(model.item.size(), 3);
    EXPECT_EQ(model.item.at(0).title(), QStringLiteral("甲"));
    EXPECT_EQ(model.item.at(0).resO(), QStringLiteral("62.5%"));
    EXPECT_DOUBLE_EQ(model.item.at(0).percent(), 62.5);
    EXPECT_TRUE(model.item.at(0).isCheckedByUser());
    EXPECT_EQ(model.item.at(1).title(), QString(""));
    EXPECT_EQ(model.item.at(1).resO(), QString(""));
    EXPECT_EQ(model.item.at(2).resO(), QString("")) << "beyond a short res_item";
    EXPECT_EQ(model.item.at(2).itemId(), QString(""));
    EXPECT_DOUBLE_EQ(model.item.at(2).percent(), 0);
    // The tag is the option's position in the list, whatever its item_id holds or lacks.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(model.item.at(i).tag, i);

    QNInvestigationVoteItemModel full;
    full.res_o = QNJsonText(QStringLiteral("100%"));
    EXPECT_DOUBLE_EQ(full.percent(), 100);
    // Every percent sign is dropped before the number is read, not just one at the end: "%3%3.5"
    // becomes "33.5".
    full.res_o = QNJsonText(QStringLiteral("%3%3.5"));
    EXPECT_DOUBLE_EQ(full.percent(), 33.5);
}
