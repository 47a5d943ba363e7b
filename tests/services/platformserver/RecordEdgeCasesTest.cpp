// The edge cases of the banner, app-item, update-check, user, social-account and violation
// records, one row each.
#include "platform/RecordMapper.h"
#include "services/platformserver/ZRAdvsBannerInfo.h"
#include "services/platformserver/ZRAppItem.h"
#include "services/platformserver/ZRCarWZInfo.h"
#include "services/platformserver/ZRCheckUpdateInfo.h"
#include "services/platformserver/ZRMainBanner.h"
#include "services/platformserver/ZRMainMessageInfo.h"
#include "services/platformserver/ZRMainPageAppItems.h"
#include "services/platformserver/ZRThirdPartyAccountLoginUserInfo.h"
#include "services/platformserver/ZRUserInfo.h"
#include "services/platformserver/ZRVersionUpdateInfo.h"

#include <gtest/gtest.h>

#include <QJsonDocument>

using platform::RecordMapper;

namespace {

// Text that does not parse gives an empty object and so a record with nothing mapped. A slip in a
// row's JSON therefore shows up as a missing value, not as a parse error.
template <typename T>
T mapped(const char* json)
{
    return RecordMapper::fromJson<T>(QJsonDocument::fromJson(json).object());
}

// The configured server of the tests' resources.
QString onServer(const QString& path)
{
    // The base already ends in a slash, so the paths passed in must not start with one.
    return QStringLiteral("http://127.0.0.1:18080/") + path;
}

} // namespace

// Records that several rows look at are mapped once at the top, the others inside their row. The
// whole table is therefore built before the first comparison, and one failing row does not stop
// the rest.
TEST(RecordEdgeCases, EachRecordMapsItsEdgeCasesAsItsKeysAndTransformersSay)
{
    // The two image keys hold different paths, so the rows can tell which of them the carousel
    // takes and that imgUrl is still mapped for itself.
    const auto message = mapped<ZRMainMessageInfo>(R"({"title":"t","imgUrl":"a/1.jpg","v6_ios_img_url":"a/1_v6.jpg"})");
    const auto update =
        mapped<ZRCheckUpdateInfo>(R"({"download_url":"http://d/x","update_desc":"新版本","version_name":"2.4"})");
    // The key update_desc also occurs in the update check above, but there it fills
    // updateDescription and here updateDesc; the two records name their members differently.
    const auto version =
        mapped<ZRVersionUpdateInfo>(R"({"download_url":"d","file_size":"12MB","needupdate":"1","update_desc":"u"})");
    // real_points and score carry different numbers, 120 and 5, so reading the wrong key cannot go
    // unnoticed.
    const auto user = mapped<ZRUserInfo>(R"({"real_points":120,"score":5,"iconUrl":"upload/head/1.jpg"})");
    // This answer has no amount, an empty score and a key that the record does not declare. The
    // amount must stay an invalid variant, and the unknown key must not disturb the field mapped
    // beside it.
    const auto violation = mapped<ZRCarWZInfo>(R"({"illegalInfo":"闯红灯","score":"","unknownKey":1})");
    // Both value columns are QVariant so that text, numbers and flags fit in one table. The two
    // sides of a row should hold the same type, since variants of unrelated types compare unequal;
    // the list size is therefore cast to qsizetype on both sides. Addresses follow one pattern: a
    // relative path goes onto the server, one with a web scheme stays, and an empty one stays
    // empty and does not become the bare server address. In the flag rows "  -00Yes" is true
    // because the spaces, the sign and the zeros are passed over and the Y decides.
    const struct {
        const char* edge;
        QVariant actual;
        QVariant expected;
    } rows[] = {
        // Banners and adverts.
        {"a server path in ios_pic becomes absolute",
         mapped<ZRAdvsBannerInfo>(R"({"ios_pic":"upload/adv/1.jpg"})").ios_pic, onServer("upload/adv/1.jpg")},
        {"a missing ios_pic stays empty", mapped<ZRAdvsBannerInfo>(R"({"title":"t"})").ios_pic.isEmpty(), true},
        {"an advert shows no caption", mapped<ZRAdvsBannerInfo>(R"({"title":"t"})").commonInfoTitle(), QString("")},
        {"the carousel shows v6_ios_img_url, not imgUrl", message.commonInfoImageURLString(), onServer("a/1_v6.jpg")},
        {"imgUrl itself is made absolute", message.imgUrl, onServer("a/1.jpg")},
        {"an empty banner_advs is an empty list",
         qsizetype(mapped<ZRMainBanner>(R"({"group":"g","banner_advs":[]})").banner_advs.size()), qsizetype(0)},
        // App items.
        {"an icon with the web scheme stays",
         mapped<ZRAppItem>(R"({"icon":"http://img.example.org/i.png"})").iconURLString,
         QString("http://img.example.org/i.png")},
        {"an icon path goes onto the server", mapped<ZRAppItem>(R"({"icon":"upload/a.png"})").iconURLString,
         onServer("upload/a.png")},
        {"an empty icon stays empty", mapped<ZRAppItem>(R"({"icon":""})").iconURLString, QString("")},
        {"TRUE is kept as text, not as a login flag", mapped<ZRAppItem>(R"({"mustLogin":"TRUE"})").needLogin,
         QString("TRUE")},
        {"main-page items without commonUse have none",
         mapped<ZRMainPageAppItems>(R"({"city_code":"990200","recommend":[]})").commonUseAppItems.has_value(), false},
        // Update checks.
        {"update check: download_url", update.downloadURL, QString("http://d/x")},
        {"update check: update_desc", update.updateDescription, QString("新版本")},
        {"update check: version_name", update.versionName, QString("2.4")},
        {"version update: file_size", version.fileSize, QString("12MB")},
        {"version update: needupdate", version.needUpdate, QString("1")},
        {"version update: update_desc", version.updateDesc, QString("u")},
        // The user.
        {"score comes from real_points, never from score", user.score.toInt(), 120},
        {"a relative avatar goes onto the server", user.iconUrl, onServer("upload/head/1.jpg")},
        {"an avatar with http stays", mapped<ZRUserInfo>(R"({"iconUrl":"https://x/y.png"})").iconUrl,
         QString("https://x/y.png")},
        {"an empty avatar stays empty", mapped<ZRUserInfo>(R"({"iconUrl":""})").iconUrl, QString("")},
        // Social accounts: flags by the platform's text-to-boolean rule.
        {"\"true\" is YES", ZRThirdPartyAccountLoginUserInfo::boolValueOfText("true"), true},
        {"\"1\" is YES", ZRThirdPartyAccountLoginUserInfo::boolValueOfText("1"), true},
        {"spaces, a sign and zeros before Y", ZRThirdPartyAccountLoginUserInfo::boolValueOfText("  -00Yes"), true},
        {"\"false\" is NO", ZRThirdPartyAccountLoginUserInfo::boolValueOfText("false"), false},
        {"\"0\" is NO", ZRThirdPartyAccountLoginUserInfo::boolValueOfText("0"), false},
        {"an empty text is NO", ZRThirdPartyAccountLoginUserInfo::boolValueOfText(""), false},
        // Violations.
        {"a violation without amount has none", violation.amount.isValid(), false},
        {"undeclared keys are dropped", violation.illegalInfo, QString("闯红灯")},
    };
    // The edge text is the only thing that names a failing row, so each row needs one of its own.
    for (const auto& row : rows)
        EXPECT_EQ(row.actual, row.expected) << row.edge;
}
