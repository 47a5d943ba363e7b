// The video records read from station answers: texts from strings or numbers, null and missing
// keys as empty texts, whole-number counts, the detail's time text and its first episode.
#include "services/station/QNVidelShortModel.h"
#include "services/station/QNVideo.h"
#include "services/station/QNVideoDetailModel.h"
#include "services/station/QNVideoLiveDetailModel.h"
#include "services/station/QNVideoLiveListModel.h"
#include "tests/support/TestHelpers.h"

#include <gtest/gtest.h>

TEST(VideoRecords, TextsTakeStringsAndNumbersAndReadNullOrMissingAsEmpty)
{
    // The number 964.0 must read as "964", without a decimal part. The praise count is null and
    // short_time is missing, and both give the same empty text.
    const QNVidelShortModel shortVideo(testsupport::json(
        R"({"short_id": 7002, "short_name": "早市", "play_count": 964.0, "praise_count": null, "play_url": "http://h/v.mp4"})"));
    EXPECT_EQ(shortVideo.short_id, "7002");
    EXPECT_EQ(shortVideo.short_name, "早市");
    EXPECT_EQ(shortVideo.play_count, "964");
    EXPECT_EQ(shortVideo.praise_count, "");
    EXPECT_EQ(shortVideo.short_time, "");
    EXPECT_EQ(shortVideo.play_url, "http://h/v.mp4");

    // Wrong types read as empty, never a crash.
    const QNVideoLiveListModel row(testsupport::json(
        R"({"channel_id": 203, "channel_name": ["x"], "pic": {"a": 1}, "program_name": true, "plays": "12"})"));
    // The array, the object and the boolean spoil only their own fields; the number and the text
    // beside them are still read.
    EXPECT_EQ(row.channel_id, "203");
    EXPECT_EQ(row.channel_name, "");
    EXPECT_EQ(row.pic, "");
    EXPECT_EQ(row.plays, "12");
    EXPECT_EQ(QNVideoLiveListModel(QJsonObject()).channel_id, "");
}

TEST(VideoRecords, CountsAreWholeNumbers)
{
    struct Case {
        const char* json;
        int playCount;
    };
    // A text counts by its leading digits, so "12 次" gives 12 and a text without any gives 0. A
    // fraction is cut off, not rounded: 12.9 gives 12. A number too large for an int, such as
    // 1e20, stops at the largest int, 2147483647.
    const Case cases[] = {
        {R"({"play_times": 12})", 12},   {R"({"play_times": "12"})", 12},         {R"({"play_times": "12 次"})", 12},
        {R"({"play_times": 12.9})", 12}, {R"({"play_times": null})", 0},          {R"({"play_times": "很多"})", 0},
        {R"({"play_times": []})", 0},    {R"({"play_times": 1e20})", 2147483647}, {R"({})", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(QNVideo(testsupport::json(c.json)).playCount, c.playCount) << c.json;
    const QNVideo video(
        testsupport::json(R"({"video_id": 5, "video_name": "海湾", "praise_times": "3", "comment_times": 4})"));
    EXPECT_EQ(video.video_id, "5");
    EXPECT_EQ(video.videoName, "海湾");
    EXPECT_EQ(video.audio_zan_num, 3);
    EXPECT_EQ(video.comment_num, 4);
}

TEST(VideoRecords, DetailTimeTextAndFirstEpisode)
{
    // Seconds become hours, minutes and seconds, two digits each: 3725 is 3600 + 2 * 60 + 5, so
    // 01:02:05. A numeric text works like the number, while null, other text and negative values
    // all give zero time.
    const std::pair<const char*, const char*> times[] = {
        {"59", "00:00:59"},   {"3600", "01:00:00"},     {"3725", "01:02:05"},    {"7384", "02:03:04"},
        {"null", "00:00:00"}, {"\"3725\"", "01:02:05"}, {"\"abc\"", "00:00:00"}, {"-5", "00:00:00"},
    };
    for (const auto& [value, text] : times) {
        // The value is pasted in as raw JSON, so the quotes inside a case decide whether it is
        // read as a text or as a number.
        const QNVideoDetailModel detail(testsupport::json(QByteArray(R"({"video_time": )") + value + "}"));
        EXPECT_EQ(detail.video_time, text) << value;
    }
    EXPECT_EQ(QNVideoDetailModel(QJsonObject()).video_time, "00:00:00");

    // The text between the two episodes is skipped, so the episode with seq "2" lands at index 1.
    // Only the first episode starts out marked as playing.
    const QNVideoDetailModel series(testsupport::json(
        R"({"video_id": 9, "video_type": 2, "videos": [{"seq": 1, "vod": "http://h/1.mp4"}, "broken", {"seq": "2", "name": null}]})"));
    EXPECT_EQ(series.video_id, "9");
    EXPECT_EQ(series.video_type, "2");
    ASSERT_EQ(series.playArray.size(), 2);
    EXPECT_TRUE(series.playArray[0].isPlaying);
    EXPECT_FALSE(series.playArray[1].isPlaying);
    EXPECT_EQ(series.playArray[1].seq, "2");
    EXPECT_EQ(series.playArray[1].name, "");
    // Lists are never null: a missing, null or wrong-typed list is empty.
    EXPECT_TRUE(QNVideoDetailModel(testsupport::json(R"({"videos": null})")).playArray.isEmpty());
    EXPECT_TRUE(QNVideoLiveDetailModel(testsupport::json(R"({"program_list": "x"})")).program_list.isEmpty());
}

TEST(VideoRecords, LiveDetailKeepsItsProgrammesInOrder)
{
    // The trailing 3 is not an object and is dropped, which leaves three programmes in the order
    // of the answer.
    const QNVideoLiveDetailModel live(testsupport::json(
        R"({"channel_id": 201, "live": "http://h/live/tv1/playlist.m3u8", "coupon_id": null,
            "program_list": [{"time": "06:30", "name": "早安", "status": "0"}, {"time": 7, "name": "午间", "status": 1},
                             {"name": "晚间", "status": "1.0"}, 3]})"));
    EXPECT_EQ(live.channel_id, "201");
    EXPECT_EQ(live.coupon_id, "");
    ASSERT_EQ(live.program_list.size(), 3);
    // A programme's status may be a text or a number; integerValue() reads "0" and 1 alike.
    EXPECT_EQ(live.program_list[0].status.integerValue(), 0);
    EXPECT_EQ(live.program_list[1].status.integerValue(), 1);
    EXPECT_EQ(live.program_list[1].time.text(), "7");
    EXPECT_EQ(live.program_list[1].name.text(), "午间");
    // A missing time can still be recognised as absent, whereas the null coupon_id above reads as
    // a plain empty text.
    EXPECT_TRUE(live.program_list[2].time.isAbsent());
}
