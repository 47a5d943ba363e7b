// The live radio records keep what the answer held: absent apart from JSON null, numbers as
// their text, the listener count's and the programme list's fallbacks.
#include "services/station/QNAudioLive_detailModel.h"
#include "services/station/QNAudioLive_recomModel.h"
#include "services/station/QNJsonText.h"

#include <gtest/gtest.h>

#include <QJsonDocument>

namespace {

// Checks how live radio answers become records whose fields remember whether a key was absent,
// null or held a value. QNJsonText carries that state, and its conversions to text, integer and
// truth are tested first because the two record types build on them. The detail and the list entry
// are then read from whole answers, where the detail adds a fallback for its listener count.
QJsonObject recordJson(const char* json)
{
    return QJsonDocument::fromJson(QByteArray(json)).object();
}

} // namespace

TEST(LiveRadioRecords, TextFieldsKeepAbsentNullAndValuesApart)
{
    const QJsonObject answer = recordJson(R"({"a": null, "b": "", "c": 12, "d": 2.5, "e": true, "f": [1], "g": "x"})");
    // Absent and null exclude each other: isNull() is false for a missing key, so code that wants
    // "nothing there" has to ask for both.
    const QNJsonText absent = QNJsonText::read(answer, QLatin1String("missing"));
    const QNJsonText null = QNJsonText::read(answer, QLatin1String("a"));
    EXPECT_TRUE(absent.isAbsent());
    EXPECT_FALSE(absent.isNull());
    EXPECT_TRUE(null.isNull());
    EXPECT_FALSE(null.isAbsent());
    EXPECT_TRUE(null.text().isNull());
    // An empty string counts as a value, so hasValue() and isEmpty() are true together and the
    // text is not null.
    const QNJsonText empty = QNJsonText::read(answer, QLatin1String("b"));
    EXPECT_TRUE(empty.hasValue());
    EXPECT_TRUE(empty.isEmpty());
    EXPECT_FALSE(empty.text().isNull());
    EXPECT_EQ(QNJsonText::read(answer, QLatin1String("c")).text(), QStringLiteral("12"));
    EXPECT_EQ(QNJsonText::read(answer, QLatin1String("d")).text(), QStringLiteral("2.5"));
    EXPECT_EQ(QNJsonText::read(answer, QLatin1String("e")).text(), QStringLiteral("true"));
    // An array has no text form and reads as an empty text, whereas the boolean above becomes the
    // word "true".
    EXPECT_EQ(QNJsonText::read(answer, QLatin1String("f")).text(), QString(QLatin1String("")));
    EXPECT_EQ(QString(QNJsonText(QStringLiteral("y"))), QStringLiteral("y"));
}

TEST(LiveRadioRecords, TextsReadAsIntegersAndTruthsByTheirStart)
{
    // The columns are the text, its integer and its truth. The integer skips a leading blank and
    // stops at the first character that does not fit: " 12abc" gives 12 and "1.9" gives 1. The
    // truth is not simply a non-zero integer, since "true" and "yes" have the integer 0. A sign
    // and leading zeros are passed over, so "007" is true while "00" and "+0" are false.
    const std::tuple<const char*, qint64, bool> cases[] = {
        {"1", 1, true},    {"0", 0, false},  {" 12abc", 12, true}, {"1.9", 1, true}, {"-3", -3, true},
        {"abc", 0, false}, {"", 0, false},   {"true", 0, true},    {"yes", 0, true}, {"no", 0, false},
        {"007", 7, true},  {"00", 0, false}, {"+0", 0, false},
    };
    for (const auto& [text, integer, truth] : cases) {
        const QNJsonText field(QString::fromLatin1(text));
        EXPECT_EQ(field.integerValue(), integer) << text;
        EXPECT_EQ(field.boolValue(), truth) << text;
    }
    EXPECT_FALSE(QNJsonText().boolValue());
}

TEST(LiveRadioRecords, DetailReadsItsKeysWithTheListenerCountsFallbackAndTheProgrammes)
{
    const QNAudioLive_detailModel detail(recordJson(R"({
        "channel_id": "101", "channel_name": "栖川新闻广播", "program_id": "9", "program_name": "早新闻",
        "plays": 1234, "coupon_id": "", "coupon_name": null,
        "program_list": [{"time": "06:00", "name": "晨光", "status": "1"}, 7, {"time": "08:00", "name": "午间"}]})"));
    // The id is compared through text() because the field also carries its absent or null state.
    EXPECT_EQ(detail.channel_id.text(), QStringLiteral("101"));
    EXPECT_TRUE(detail.program_id.isAbsent()); // never read from an answer
    EXPECT_EQ(detail.plays(), QStringLiteral("1234"));
    EXPECT_TRUE(detail.coupon_id.hasValue());
    EXPECT_TRUE(detail.coupon_id.isEmpty());
    EXPECT_TRUE(detail.coupon_name.isNull());
    EXPECT_TRUE(detail.coupon_pic.isAbsent());
    ASSERT_EQ(detail.program_list.size(), 2); // what is no object holds no programme
    EXPECT_EQ(detail.program_list.at(0).name.text(), QStringLiteral("晨光"));
    EXPECT_TRUE(detail.program_list.at(0).status.boolValue());
    EXPECT_EQ(detail.program_list.at(1).time.text(), QStringLiteral("08:00"));
    // A missing status is false as well, so the isAbsent() check is needed to tell it from a
    // status of "0".
    EXPECT_FALSE(detail.program_list.at(1).status.boolValue());
    EXPECT_TRUE(detail.program_list.at(1).status.isAbsent());

    // A null and a missing listener count both read "0", so plays() can be shown without a check.
    // An empty programme list and a missing one look the same.
    for (const char* json : {R"({"plays": null, "program_list": []})", "{}"}) {
        const QNAudioLive_detailModel bare(recordJson(json));
        EXPECT_EQ(bare.plays(), QStringLiteral("0")) << json;
        EXPECT_TRUE(bare.program_list.isEmpty()) << json;
    }
    EXPECT_EQ(QNAudioLive_detailModel().plays(), QStringLiteral("0"));
}

TEST(LiveRadioRecords, ChannelOfTheListReadsNineFieldsAsTheyStand)
{
    const QNAudioLive_recomModel channel(
        recordJson(R"({"channel_id": "101", "channel_name": null, "channel_code": "FM 93.7",
        "live": "http://h/live/live1/playlist.m3u8", "program_id": "9001", "plays": null})"));
    EXPECT_EQ(channel.program_id.text(), QStringLiteral("9001"));
    EXPECT_TRUE(channel.channel_name.isNull());
    // The list entry has no such fallback: a null "plays" stays null here, while the detail's
    // plays() would give "0".
    EXPECT_TRUE(channel.plays.isNull());
    EXPECT_TRUE(channel.pic.isAbsent());
    EXPECT_EQ(channel.live.text(), QStringLiteral("http://h/live/live1/playlist.m3u8"));
}
