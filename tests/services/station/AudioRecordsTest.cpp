// The on-demand audio records read their keys by hand: a missing key or a JSON null leaves a text
// empty, a number becomes its text, the episode list is never missing, and the group's
// description reads back empty rather than null.
#include "services/station/QNAudio.h"
#include "services/station/QNAudioAod_recomModel.h"
#include "services/station/QNAudioCollectionModel.h"
#include "services/station/QNAudioGroupModel.h"
#include "services/station/QNAudioSearch_vodModel.h"
#include "services/station/QNAudioVod_detaiModel.h"
#include "services/station/QNAudioVod_listModel.h"
#include "services/station/QNJsonText.h"
#include "services/station/QNVidelCategoryModel.h"

#include <gtest/gtest.h>

#include <QJsonDocument>

namespace {

// Builds audio records from small JSON literals and checks the fields, child lists and play
// choices that come out. audioJson turns a literal into the object that the constructors and the
// group factories take, so no server or event loop is involved. Many checks tell a null QString,
// which stands for a missing key or a JSON null, from an empty one that the answer held or a
// getter put in its place. The tests share no state and can run in any order.
QJsonObject audioJson(const char* json)
{
    // A document that fails to parse gives an empty object, so a typo in a literal shows up as
    // missing keys and not as a parse error.
    return QJsonDocument::fromJson(QByteArray(json)).object();
}

} // namespace

TEST(AudioRecords, DetailReadsItsTextsAndEpisodesInOrder)
{
    // The four entries of "audios" cover the ways an episode can look: two complete ones, a bare
    // string, and an object whose only key is null.
    const QNAudioVod_detaiModel detail(audioJson(R"({
        "audio_id": 77, "audio_name": "城市夜话", "audio_type": "2", "audio_desp": null, "vod": "http://s/a.mp3",
        "plays": 1200, "likes": "9", "comments": 3, "coupon_id": "", "coupon_name": "满减",
        "audios": [{"seq": "1", "name": "第一集", "vod": "http://s/1.mp3"}, "junk",
                   {"seq": "1", "name": "第二集", "vod": "http://s/2.mp3"}, {"seq": null}]})"));
    EXPECT_EQ(detail.audio_id, QStringLiteral("77"));
    EXPECT_EQ(detail.plays, QStringLiteral("1200"));
    EXPECT_EQ(detail.comments, QStringLiteral("3"));
    EXPECT_TRUE(detail.audio_desp.isNull());
    EXPECT_TRUE(detail.audio_time.isNull());
    // An empty text in the answer stays non-null, which is how "no coupon" differs from the
    // missing audio_time above.
    EXPECT_TRUE(detail.coupon_id.isEmpty());
    EXPECT_FALSE(detail.coupon_id.isNull());
    // The string "junk" is dropped, while {"seq": null} still counts because it is an object: four
    // entries give three episodes. The size is asserted because the at() calls below need those
    // indexes.
    ASSERT_EQ(detail.audios.size(), 3);
    EXPECT_EQ(detail.audios.at(0).name, QStringLiteral("第一集"));
    EXPECT_EQ(detail.audios.at(1).seq, QStringLiteral("1")); // the same label twice is kept
    EXPECT_EQ(detail.audios.at(1).vod, QStringLiteral("http://s/2.mp3"));
    EXPECT_TRUE(detail.audios.at(2).name.isNull());
    // The view state starts fresh and the group's description is the page's to copy in.
    EXPECT_EQ(detail.type, 0);
    EXPECT_EQ(detail.segment, 0);
    EXPECT_EQ(detail.ji, 0);
    EXPECT_FALSE(detail.isPraise);
    EXPECT_TRUE(detail.group_desp.isNull());

    // An absent key, a null, a string and an object are not arrays, and each must give an empty
    // list rather than a partly read one.
    for (const char* json : {R"({})", R"({"audios": null})", R"({"audios": "3"})", R"({"audios": {"a": 1}})"})
        EXPECT_TRUE(QNAudioVod_detaiModel(audioJson(json)).audios.isEmpty()) << json;
    EXPECT_TRUE(QNAudioVod_detaiModel().audios.isEmpty());
}

TEST(AudioRecords, WhatADetailPlays)
{
    // A detail of type 2, as text or as number, plays its episodes as pairs of name and address,
    // and plays nothing if it has none: it does not fall back to its own "vod". Other types, a
    // missing one included, play the programme itself even when episodes are present, as the third
    // case shows. Without a "vod" the pair is still there, with an empty address.
    const struct {
        const char* json;
        QList<std::pair<QString, QString>> plays;
    } cases[] = {
        {R"({"audio_type": "2", "audio_name": "S", "vod": "v", "audios": [{"name": "a", "vod": "1"}, {"name": "b", "vod": "2"}]})",
         {{"a", "1"}, {"b", "2"}}},
        {R"({"audio_type": 2, "audio_name": "S", "vod": "v", "audios": []})", {}},
        {R"({"audio_type": "1", "audio_name": "S", "vod": "v", "audios": [{"name": "a", "vod": "1"}]})", {{"S", "v"}}},
        {R"({"audio_name": "S", "vod": "v"})", {{"S", "v"}}},
        {R"({"audio_type": "x", "audio_name": "S"})", {{"S", QString()}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(QNAudioVod_detaiModel(audioJson(c.json)).playList(), c.plays) << c.json;
}

TEST(AudioRecords, ListSearchAndFavouriteEntriesReadTheirIdFromId)
{
    // One object feeds three record types, so a key that one type reads differently from the
    // others shows up here. The "id" is a number in the answer and a text in the records.
    const QJsonObject entry = audioJson(
        R"({"id": 5, "name": "早安", "times": "01:02", "time": "01:29:22", "plays": 10, "likes": null,
            "comments": "x", "type": "1", "status": 0})");
    const QNAudioVod_listModel listed(entry);
    EXPECT_EQ(listed.ID, QStringLiteral("5"));
    EXPECT_EQ(listed.times, QStringLiteral("01:02"));
    EXPECT_EQ(listed.plays, QStringLiteral("10"));
    EXPECT_TRUE(listed.likes.isNull());
    EXPECT_TRUE(listed.pic.isNull());
    EXPECT_FALSE(listed.isPraise);

    const QNAudioSearch_vodModel found(entry);
    EXPECT_EQ(found.ID, QStringLiteral("5"));
    EXPECT_EQ(found.time, QStringLiteral("01:29:22"));
    EXPECT_TRUE(found.pic.isNull());
    EXPECT_EQ(QNJsonText(found.comments).integerValue(), 0); // not a number: no comments
    EXPECT_FALSE(found.isPraise);

    const QNAudioCollectionModel kept(entry);
    EXPECT_EQ(kept.ID, QStringLiteral("5"));
    EXPECT_EQ(kept.status, QStringLiteral("0"));
    EXPECT_FALSE(kept.isEdit);
    EXPECT_FALSE(kept.isSelect);
}

TEST(AudioRecords, FavouriteTypesOpenAsProgrammeOrGroupAndOnlyTwoLooksLikeAGroup)
{
    // The columns are the JSON, the expected isProgramme() and the expected looksLikeGroup(). The
    // two are not opposites: type "3", a null and a missing type are false for both, so neither
    // can be worked out by negating the other.
    const std::tuple<const char*, bool, bool> cases[] = {
        {R"({"type": "1"})", true, false},  {R"({"type": 1})", true, false}, {R"({"type": "2"})", false, true},
        {R"({"type": "3"})", false, false}, {R"({})", false, false},         {R"({"type": null})", false, false},
    };
    for (const auto& [json, programme, groupLook] : cases) {
        const QNAudioCollectionModel entry(audioJson(json));
        EXPECT_EQ(entry.isProgramme(), programme) << json;
        EXPECT_EQ(entry.looksLikeGroup(), groupLook) << json;
    }
}

TEST(AudioRecords, GroupDescriptionReadsEmptyWhereTheNameStaysNull)
{
    // Name and description are both null in the answer but read back differently: group_name keeps
    // the null, while group_desp() hands out an empty text that is not null.
    const QNAudioGroupModel group(
        audioJson(R"({"group_id": 12, "group_name": null, "group_desp": null, "group_pic": "http://s/g.png"})"));
    EXPECT_EQ(group.group_id, QStringLiteral("12"));
    EXPECT_TRUE(group.group_name.isNull());
    EXPECT_FALSE(group.group_desp().isNull());
    EXPECT_TRUE(group.group_desp().isEmpty());
    EXPECT_EQ(group.type, 0);
    EXPECT_TRUE(group.childs.isEmpty());
    EXPECT_EQ(QNAudioGroupModel(audioJson(R"({"group_desp": "晨间"})")).group_desp(), QStringLiteral("晨间"));
    // The non-null description also holds for a group made without any JSON, so it cannot depend
    // on the key having been read.
    const QNAudioGroupModel fresh;
    EXPECT_EQ(fresh.type, 0);
    EXPECT_TRUE(fresh.childs.isEmpty());
    EXPECT_FALSE(fresh.group_desp().isNull());
}

TEST(AudioRecords, AudioHomeRowsFromRecommendationsAndCategories)
{
    // Entries that are not objects are skipped on both levels: "junk" among the groups and 4 among
    // the programmes. A group without "vod_list" is kept and has no children.
    const QList<QNAudioGroupModel> groups = QNAudioGroupModel::groupsFromVodRecom(audioJson(R"({"vod_group": [
        {"group_id": "1", "group_name": "新闻", "group_desp": "x",
         "vod_list": [{"vod_id": 3, "vod_name": "晨报", "vod_url": "p"}, 4, {"vod_id": "8"}]},
        "junk", {"group_id": "2"}]})"));
    ASSERT_EQ(groups.size(), 2);
    EXPECT_EQ(groups.at(0).group_name, QStringLiteral("新闻"));
    EXPECT_TRUE(groups.at(0).group_desp().isEmpty()); // only id and name are taken
    ASSERT_EQ(groups.at(0).childs.size(), 2);
    // The caller names the child's type; it has to be the type the factory put into the row, here
    // QNAudioAod_recomModel and in the category row QNVidelCategoryModel.
    EXPECT_EQ(groups.at(0).child<QNAudioAod_recomModel>(0)->vod_id, QStringLiteral("3"));
    // The index counts the children kept, not the places in the answer: {"vod_id": "8"} is third
    // in "vod_list" but gets index 1, since the 4 before it was skipped.
    EXPECT_EQ(groups.at(0).child<QNAudioAod_recomModel>(1)->index, 1);
    EXPECT_TRUE(groups.at(0).child<QNAudioAod_recomModel>(1)->vod_name.isNull());
    EXPECT_TRUE(groups.at(1).childs.isEmpty());

    const QNAudioGroupModel row = QNAudioGroupModel::categoryRow(audioJson(
        R"({"category_list": [{"category_id": 1, "category_name": "a"}, {"category_id": 2}, {"category_id": 3}]})"));
    EXPECT_EQ(row.type, 3);
    // Three categories give four children, because the row ends with an extra entry marked isMore.
    // It takes the next index, 3.
    ASSERT_EQ(row.childs.size(), 4);
    EXPECT_EQ(row.child<QNVidelCategoryModel>(1)->category_id, QStringLiteral("2"));
    EXPECT_FALSE(row.child<QNVidelCategoryModel>(2)->isMore);
    EXPECT_TRUE(row.child<QNVidelCategoryModel>(3)->isMore);
    EXPECT_EQ(row.child<QNVidelCategoryModel>(3)->index, 3);
    // An empty answer still leaves one child, so a row's size cannot be used to tell whether there
    // were categories.
    EXPECT_EQ(QNAudioGroupModel::categoryRow({}).childs.size(), 1);
}

TEST(AudioRecords, OlderAudioItemStartsEmpty)
{
    const QNAudio audio;
    EXPECT_TRUE(audio.audioUrl.isNull());
    // A plain int member has no defined value unless the record sets one, so the zero has to come
    // from the record itself.
    EXPECT_EQ(audio.sets_num, 0);
    EXPECT_FALSE(audio.isPraise);
}
