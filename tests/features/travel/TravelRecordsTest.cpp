// The travel records as the converter makes them from the station's answers: "is_recommend" as a
// number, a numeric text or missing; a strategy's spots in order and never absent.
#include "platform/RecordMapper.h"
#include "services/station/QNStrategyDetail.h"
#include "services/station/QNTravelResult.h"
#include "tests/support/TestHelpers.h"

#include <gtest/gtest.h>

// Feeds JSON answers to the record mapper and checks the records that come out, with neither a
// station nor a page involved. The answers mix numbers, texts, nulls and missing fields, since the
// pages read the records without checking for these themselves. What matters is that a field ends
// up in one type whatever the station wrote, and that a list without usable content is empty.
TEST(TravelRecords, RecommendFlagReadsNumbersTextsAndMissingAsIntegers)
{
    const QNTravelResult result = platform::RecordMapper::fromJson<QNTravelResult>(testsupport::json(R"({
        "ret": 0, "data": {"type": "3", "travel_list": [
            {"travel_id": 7, "title": "a", "is_recommend": 0},
            {"travel_id": "8", "is_recommend": 1},
            {"travel_id": "9", "is_recommend": "1"},
            {"travel_id": "10"},
            {"travel_id": "11", "is_recommend": null},
            {"travel_id": "12", "is_recommend": "yes"}]}})"));
    // `data` is optional, so the test stops here when it is missing instead of reading through it.
    ASSERT_TRUE(result.data);
    EXPECT_EQ(result.data->type, 3);
    const QList<QNTravel>& items = result.data->travel_list;
    ASSERT_EQ(items.size(), 6);
    EXPECT_EQ(items[0].travel_id, "7") << "a number becomes its decimal text";
    // In order: the number 0, the number 1, the text "1", no field, null, and a text that is no
    // number. The last three read as 0, so a missing flag cannot be told from a written 0.
    const int recommend[] = {0, 1, 1, 0, 0, 0};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(items[i].is_recommend, recommend[i]) << items[i].travel_id.toStdString();
}

TEST(TravelRecords, ListAnswersWithoutTheirPayloadAreEmptyPages)
{
    // Three ways to have no list: no data at all, data without the field, and a text where the
    // list should be.
    for (const char* answer : {R"({"ret": 1, "desp": "x"})", R"({"ret": 0, "data": {}})",
                               R"({"ret": 0, "data": {"travel_list": "none"}})"}) {
        const QNTravelResult result = platform::RecordMapper::fromJson<QNTravelResult>(testsupport::json(answer));
        // When data is absent the default record stands in, so a caller can read the list the same
        // way in all three cases.
        EXPECT_TRUE(result.data.value_or(QNAssistTool()).travel_list.isEmpty()) << answer;
    }
}

TEST(TravelRecords, StrategySpotsKeepTheAnswersOrderAndAreNeverAbsent)
{
    // Only the first case has spots; an empty list, a missing field and null must all give the
    // same empty list.
    const struct {
        const char* data;
        QStringList names;
    } cases[] = {
        {R"({"title": "t", "spots": [{"spots_id": "1", "spots_name": "A", "spots_type": "1"},
                                      {"spots_id": 2, "spots_name": "B", "spots_type": 3},
                                      {"spots_id": "3", "spots_name": "C", "spots_location": "1,2"}]})",
         {"A", "B", "C"}},
        {R"({"title": "t", "spots": []})", {}},
        {R"({"title": "t"})", {}},
        {R"({"title": "t", "spots": null})", {}},
    };
    for (const auto& c : cases) {
        const QNStrategyDetail strategy = platform::RecordMapper::fromJson<QNStrategyDetail>(testsupport::json(c.data));
        QStringList names;
        for (const QNSpot& spot : strategy.spots)
            names << spot.spots_name;
        EXPECT_EQ(names, c.names) << c.data;
    }
    const QNStrategyDetail typed = platform::RecordMapper::fromJson<QNStrategyDetail>(testsupport::json(cases[0].data));
    // The second spot is written with numbers, 2 and 3, and comes out as text. Unlike the list's
    // own type, a spot's type stays a text in the record.
    EXPECT_EQ(typed.spots[1].spots_id, "2");
    EXPECT_EQ(typed.spots[1].spots_type, "3");
}
