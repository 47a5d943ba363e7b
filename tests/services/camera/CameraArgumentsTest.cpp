// The camera service's argument records: their checks in order with their messages, and the
// query fields they give after validation.
#include "services/camera/VRTInterfaceArgumentsAddVizoComment.h"
#include "services/camera/VRTInterfaceArgumentsPanvizorList.h"
#include "services/camera/VRTInterfaceArgumentsPanvizorPlay.h"
#include "services/camera/VRTInterfaceArgumentsSearchScenesByKeyword.h"
#include "services/camera/VRTInterfaceArgumentsStarRankScenes.h"
#include "services/camera/VRTInterfaceArgumentsUploadHeadPhoto.h"
#include "services/camera/VRTInterfaceArgumentsUserLogin.h"
#include "services/camera/VRTInterfaceArgumentsVizoPlayCallBack.h"
#include "services/camera/VRTInterfaceArgumentsZvDynamicStateVizoimage.h"

#include <gtest/gtest.h>

#include <QMap>
#include <memory>

namespace {

// Gathers the pairs from argumentFields() into a map, so the comparisons below look at keys and
// values and not at the order in which the record lists them. insert() replaces an earlier value,
// so a key listed twice would show up here once, with its last value.
QMap<QString, QString> fieldsOf(const VRTInterfaceArgumentsBase& arguments)
{
    QMap<QString, QString> fields;
    for (const auto& [key, value] : arguments.argumentFields())
        fields.insert(key, value);
    return fields;
}

} // namespace

// Every row fills a record up to a certain argument and expects the message for the next one that
// is missing. Records with several gaps pin the order of the checks: with nothing set, the comment
// record has to complain about vizoId and not about phoneNum.
TEST(CameraArguments, FirstMissingArgumentNamesItselfInOrder)
{
    struct Case {
        const char* name;
        std::shared_ptr<VRTInterfaceArgumentsBase> record;
        QString message; // empty: passes
    };
    auto comment = std::make_shared<VRTInterfaceArgumentsAddVizoComment>();
    auto commentNoPhone = std::make_shared<VRTInterfaceArgumentsAddVizoComment>();
    commentNoPhone->vizoId = "7";
    auto images = std::make_shared<VRTInterfaceArgumentsZvDynamicStateVizoimage>();
    auto imagesNoDate = std::make_shared<VRTInterfaceArgumentsZvDynamicStateVizoimage>();
    imagesNoDate->vizoId = 1001;
    auto imagesEmptyId = std::make_shared<VRTInterfaceArgumentsZvDynamicStateVizoimage>();
    // An assigned but empty text has to count as missing, just like an argument that was never
    // set. imgDate is filled, so vizoId is the one check that can fail here.
    imagesEmptyId->vizoId = QString();
    imagesEmptyId->imgDate = "2015-06-01";
    auto report = std::make_shared<VRTInterfaceArgumentsVizoPlayCallBack>();
    // timestampId stays unset. The message expected for it spells the name differently from the
    // C++ field, and the texts are compared character by character.
    report->vizoId = "7";
    auto reportNoLength = std::make_shared<VRTInterfaceArgumentsVizoPlayCallBack>();
    reportNoLength->vizoId = "7";
    reportNoLength->timestampId = "t";
    auto photo = std::make_shared<VRTInterfaceArgumentsUploadHeadPhoto>();
    photo->telephoneNum = "138";
    auto search = std::make_shared<VRTInterfaceArgumentsSearchScenesByKeyword>();
    // The two keyword records mark the border of the check: "" is refused, while a single space
    // passes, so validate() does not trim.
    search->keyword = "";
    auto blank = std::make_shared<VRTInterfaceArgumentsSearchScenesByKeyword>();
    blank->keyword = " ";
    auto login = std::make_shared<VRTInterfaceArgumentsUserLogin>();
    login->telephoneNum = "138";
    login->password = "x";

    const Case cases[] = {
        {"comment with nothing set", comment, QStringLiteral("vizoId 参数不能为空")},
        {"comment without phone", commentNoPhone, QStringLiteral("phoneNum 参数不能为空")},
        {"images: vizoId before imgDate", images, QStringLiteral("vizoId 参数不能为空")},
        {"images without date", imagesNoDate, QStringLiteral("imgDate 参数不能为空")},
        {"images with an empty vizoId text", imagesEmptyId, QStringLiteral("vizoId 参数不能为空")},
        {"play report: the misspelt time stamp", report, QStringLiteral("timestanpId 参数不能为空")},
        {"play report without length", reportNoLength, QStringLiteral("playLongTime 参数不能为空")},
        {"head photo without data", photo, QStringLiteral("avatarImageData 参数不能为空，需要传图片的内容")},
        {"empty keyword", search, QStringLiteral("keyword 参数不能为空")},
        {"a blank keyword passes", blank, QString()},
        {"login without api version", login, QStringLiteral("apiVersion 参数不能为空")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::Error error;
        const bool passed = c.record->validate(&error);
        // An empty message stands for a pass, so one column gives both the expected return value
        // and the expected text. The error is read only after a failure.
        EXPECT_EQ(passed, c.message.isEmpty());
        if (!passed) {
            EXPECT_EQ(error.domain, "LumoraSceneInterfaceArgumentsErrorDomain");
            EXPECT_EQ(error.code, 1);
            EXPECT_EQ(error.description, c.message);
        }
    }
    // QString's == takes null and empty as equal, so either result for an empty description
    // satisfies this.
    EXPECT_EQ(VRTInterfaceArgumentsBase::errorWithDescription("").description, QString());
}

TEST(CameraArguments, FieldsGoUnderTheirWireKeysWithUnsetTextsEmpty)
{
    VRTInterfaceArgumentsPanvizorList list;
    list.cityCode = "990300";
    list.districtCode = "990302";
    list.keywords = QStringLiteral("湖滨");
    // validate() accepts a null error pointer. It also changes the record: typeCode was never set
    // and afterwards holds an empty text, which is why it has to run before the fields are read.
    ASSERT_TRUE(list.validate(nullptr));
    EXPECT_EQ(list.typeCode, QStringLiteral(""));
    // The comparison above would hold for a null string too, so the difference between unset and
    // empty needs this check.
    EXPECT_FALSE(list.typeCode.isNull());
    EXPECT_EQ(fieldsOf(list),
              (QMap<QString, QString>{
                  {"cityId", "990300"}, {"countyId", "990302"}, {"puName", QStringLiteral("湖滨")}, {"typeCode", ""}}));

    VRTInterfaceArgumentsStarRankScenes rank;
    rank.typeCode = "2";
    rank.starRankType = 5;
    // The rank is stored as an integer and sent as text: 5 becomes "5" under the key starRank.
    ASSERT_TRUE(rank.validate(nullptr));
    EXPECT_EQ(fieldsOf(rank), (QMap<QString, QString>{{"typeCode", "2"}, {"starRank", "5"}}));
}

TEST(CameraArguments, PlayRecordWithOnlyVizoIdSendsAll21Fields)
{
    VRTInterfaceArgumentsPanvizorPlay play;
    play.vizoId = "1001";
    ASSERT_TRUE(play.validate(nullptr));
    // toInt() also gives 0 for a variant that holds nothing; the "0" expected in the fields below
    // shows that a real zero was stored.
    EXPECT_EQ(play.apiversion.toInt(), 0);
    const QMap<QString, QString> fields = fieldsOf(play);
    EXPECT_EQ(fields.size(), 21);
    EXPECT_EQ(fields.value("vizoId"), "1001");
    EXPECT_EQ(fields.value("apiversion"), "0");
    EXPECT_EQ(fields.value("loginFlag"), "0");
    for (const char* integer : {"reqFlag", "streamingType", "plid", "deviceType", "netType"})
        EXPECT_EQ(fields.value(integer), "0") << integer;
    // value() returns an empty string for a key that is absent, so contains() has to prove first
    // that the empty field is there at all.
    for (const char* text : {"typeCode", "imsi", "phoneNum", "userId", "yPlayer", "patzlag"}) {
        EXPECT_TRUE(fields.contains(text)) << text;
        EXPECT_EQ(fields.value(text), "") << text;
    }

    // A failing play record keeps its values, apart from the version it set first.
    VRTInterfaceArgumentsPanvizorPlay empty;
    platform::Error error;
    EXPECT_FALSE(empty.validate(&error));
    EXPECT_EQ(empty.apiversion.toInt(), 0);
    // Null here, where a passing record has an empty text: unset texts are filled in only after
    // the required arguments have been checked.
    EXPECT_TRUE(empty.typeCode.isNull());
}
