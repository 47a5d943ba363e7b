// The records of the platform side as the answers and archives fill them.
#include "platform/CompactCoder.h"
#include "platform/KeyedArchiver.h"
#include "platform/RecordMapper.h"
#include "services/platformserver/ZRChannelInfo.h"
#include "services/platformserver/ZRHomePageAppItemInfo.h"
#include "services/platformserver/ZRNewsInfo.h"
#include "services/platformserver/ZRProvinceInfo.h"
#include "services/platformserver/ZRQueriesCarInfo.h"
#include "services/platformserver/ZRRelevantParamInfo.h"
#include "services/platformserver/ZRSplashImagesInfo.h"
#include "services/platformserver/ZRUserInfo.h"
#include "tests/services/platformserver/PlatformTestSupport.h"
#include "tests/support/TestHelpers.h"

#include <gtest/gtest.h>

#include <QJsonDocument>

using platform::RecordMapper;

using platformtest::kServer;
using testsupport::json;

// Covers the fields whose JSON form differs from the member: points under another key, a relative
// address, and a number sent as text.
TEST(ZRUserInfo, MapsPointsFromRealPointsAndMakesTheAvatarAbsolute)
{
    // The avatar path starts with a slash and kServer has none at its end, so the result must
    // contain exactly one between them.
    const ZRUserInfo u = RecordMapper::fromJson<ZRUserInfo>(json(R"({
        "real_points": 120, "score": 5, "iconUrl": "/upload/a.jpg", "mobile": "13800000000",
        "userId": 42, "operatorType": "3", "isAutoLogin": true, "token": "t"})"));
    EXPECT_EQ(u.score.toInt(), 120);
    EXPECT_EQ(u.iconUrl, kServer + "/upload/a.jpg");
    EXPECT_EQ(u.userId.toInt(), 42);
    // The answer holds the text "3", which the mapping converts to the integer member.
    EXPECT_EQ(u.operatorType, 3);
    EXPECT_TRUE(u.isAutoLogin);
    // The transformer works in both directions.
    EXPECT_EQ(RecordMapper::toJson(u).value("iconUrl").toString(), kServer + "/upload/a.jpg");

    // An address that is already absolute and an empty one must pass through unchanged; adding the
    // server to the empty one would make a user without an avatar appear to have one.
    for (const char* icon : {"https://x/y.png", ""}) {
        SCOPED_TRACE(icon);
        const QJsonObject answer{{"iconUrl", QString::fromUtf8(icon)}};
        EXPECT_EQ(RecordMapper::fromJson<ZRUserInfo>(answer).iconUrl, QString::fromUtf8(icon));
    }
}

// Checks both ways of storing a user, the keyed archive and the compact coder, since either could
// write the password to disk.
TEST(ZRUserInfo, PasswordIsNeverArchived)
{
    ZRUserInfo u;
    u.mobile = "13800000000";
    u.password = "s3cret-pass";
    const QByteArray archive = platform::KeyedArchiver::archivedData(QVariant::fromValue(u));
    // Without this check an archive that failed and came out empty would pass the search below.
    EXPECT_FALSE(archive.isEmpty());
    EXPECT_FALSE(archive.contains("s3cret-pass"));
    EXPECT_FALSE(platform::CompactCoder::encodeObject(u).contains("s3cret-pass"));
    // The search above looks for plain bytes only. Reading the record back shows that the password
    // is gone however the archive encodes its text, while the mobile number shows that the rest
    // was stored.
    const auto back = platform::KeyedArchiver::unarchiveObjectWithData<ZRUserInfo>(archive);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->mobile, u.mobile);
    EXPECT_TRUE(back->password.isEmpty());
}

TEST(ZRNewsInfo, MapsTheDisplayPartAndSplitsUrlsAndTags)
{
    // The four items are the shapes the display part can take: filled, absent, null, and present
    // with a null address list.
    const auto list = RecordMapper::listFromJson<ZRNewsInfo>(QJsonDocument::fromJson(R"([
        {"id": 1, "infoTemplateVO": {"title": "T", "type": "3", "urls": "/a.jpg,http://b/c.png", "tags": "x,,y"},
         "click_count": 17},
        {"id": 2},
        {"id": 3, "infoTemplateVO": null},
        {"id": 4, "infoTemplateVO": {"urls": null}}])")
                                                                 .array());
    ASSERT_EQ(list.size(), 4);
    // This refers into the first list element and dereferences its optional, so the list has to
    // outlive it and the display part has to be present.
    const ZRNewsInfoDetail& d = *list[0].newsInfoDetail;
    EXPECT_EQ(d.title, "T");
    EXPECT_EQ(d.type, 3);
    // The comma-separated text is split first and each piece is made absolute by itself, so a
    // relative and a complete address can stand in one value.
    EXPECT_EQ(d.imageURLs, QStringList({kServer + "/a.jpg", "http://b/c.png"}));
    EXPECT_EQ(d.tagList, QStringList({"x", "", "y"}));
    // An index past the end gives an empty string, so a caller may ask for a picture that the item
    // does not have.
    EXPECT_EQ(d.imageURLAtIndex(5), QString());
    EXPECT_EQ(list[0].click_count.toInt(), 17);
    // No display part in the answer keeps the empty one; a null one leaves none.
    ASSERT_TRUE(list[1].newsInfoDetail.has_value());
    EXPECT_TRUE(list[1].newsInfoDetail->title.isNull());
    EXPECT_EQ(list[1].newsInfoDetail->type, 0);
    EXPECT_FALSE(list[2].newsInfoDetail.has_value());
    EXPECT_EQ(list[3].newsInfoDetail->imageURLCount(), 0);
}

TEST(ZRNewsInfo, EqualityFollowsTheIdAndArchivesKeepTheirKeySet)
{
    ZRNewsInfo a;
    // One id is the integer 7 and the other the double 7.0. They must compare equal, as the type
    // of a number can depend on where it came from, and then their hashes must agree too or a hash
    // container would hold the item twice.
    a.id = 7;
    a.chnl_name = "A";
    a.isCollect = true;
    a.click_count = 99;
    a.newsInfoDetail->title = "标题";
    a.newsInfoDetail->type = 999;
    a.newsInfoDetail->imageURLs = {"http://x"};
    ZRNewsInfo b;
    b.id = 7.0;
    ZRNewsInfo none;
    EXPECT_TRUE(a == b);
    EXPECT_EQ(qHash(a), qHash(b));
    EXPECT_FALSE(none == none); // an item without an id equals no item

    // Removing b also takes out a, since both have the id 7. The item without an id remains, so
    // one of three is left.
    QList<ZRNewsInfo> list{a, b, none};
    list.removeAll(b);
    EXPECT_EQ(list.size(), 1);

    // The archive has its own key set: the display part is stored as mainVOInfo, and the click
    // count is left out.
    const QVariantMap tree = RecordMapper::archiveTree(QVariant::fromValue(a))->toMap();
    EXPECT_TRUE(tree.contains("mainVOInfo"));
    EXPECT_FALSE(tree.contains("click_count"));
    const auto back = RecordMapper::fromArchiveTree<ZRNewsInfo>(tree);
    ASSERT_TRUE(back.has_value());
    EXPECT_TRUE(*back == a);
    EXPECT_TRUE(back->isCollect);
    // The count was 99 before archiving and is an invalid variant afterwards, not 0, so "not
    // stored" can be told from "no clicks".
    EXPECT_FALSE(back->click_count.isValid());
    EXPECT_EQ(back->newsInfoDetail->title, "标题");
    EXPECT_EQ(back->newsInfoDetail->type, 999);
    // The title and type of the display part are stored but its addresses are not; a restored item
    // has no pictures until it is loaded again.
    EXPECT_EQ(back->newsInfoDetail->imageURLCount(), 0);

    // Reading keeps no defaults: an archive without "mainVOInfo" has no display part.
    QVariantMap bare = tree;
    // Only this one key is taken from an otherwise complete tree, so nothing else can explain the
    // missing display part.
    bare.remove("mainVOInfo");
    EXPECT_FALSE(RecordMapper::fromArchiveTree<ZRNewsInfo>(bare)->newsInfoDetail.has_value());
}

TEST(ZRNewsInfo, AddressesAndTagsKeepTheirEmptyPieces)
{
    const struct {
        const char* json;
        QStringList urls;
        QStringList tags;
    } table[] = {
        {R"({"urls": "a.jpg,,http://h/b.png,", "tags": "x,,y"})",
         {kServer + "/a.jpg", "", "http://h/b.png", ""},
         {"x", "", "y"}},
        {R"({"urls": "", "tags": null})", {}, {}},
        {R"({"urls": 5, "tags": ","})", {}, {"", ""}},
        {R"({"type": "5"})", {}, {}},
    };
    for (const auto& row : table) {
        const auto detail = RecordMapper::fromJson<ZRNewsInfoDetail>(json(row.json));
        EXPECT_EQ(detail.imageURLs, row.urls) << row.json;
        EXPECT_EQ(detail.tagList, row.tags) << row.json;
    }
    EXPECT_EQ(RecordMapper::fromJson<ZRNewsInfoDetail>(json(R"({"type": "5"})")).type, 5) << "a numeric text";
}

// The channel uses different keys in an answer and in an archive, and this test follows one
// channel through both.
TEST(ZRChannelInfo, MapsByItsOwnNamesTakesDescriptionByKeyAndArchivesUnderItsKeys)
{
    ZRChannelInfo channel = RecordMapper::fromJson<ZRChannelInfo>(json(R"({
        "channelInfoDescription": "本地新闻", "id": 257, "parent_id": 1, "name": "热点新闻", "type": "t",
        "logo": "l.png", "chnl_order": 2, "channlInfoList": [{"id": 300, "name": "子频道"}]})"));
    EXPECT_EQ(channel.channelInfoDescription, QStringLiteral("本地新闻"));
    EXPECT_EQ(channel.channelID(), 257);
    // The nested entries are channels themselves and go through the same mapping, under the key
    // channlInfoList spelt just so.
    ASSERT_EQ(channel.channlInfoList.size(), 1);
    EXPECT_EQ(channel.channlInfoList[0].name, QStringLiteral("子频道"));
    // setValue reaches the member by the key "description", although the answer above filled it as
    // channelInfoDescription. The new text is what the archive below must contain.
    EXPECT_TRUE(RecordMapper::setValue(channel, QStringLiteral("description"), QJsonValue(QStringLiteral("新的描述"))));
    EXPECT_EQ(channel.channelInfoDescription, QStringLiteral("新的描述"));
    // An unknown key is refused with false, so a caller can notice that nothing was set.
    EXPECT_FALSE(RecordMapper::setValue(channel, QStringLiteral("nothing"), QJsonValue(1)));
    const ZRChannelInfo fresh;
    // A new channel has null members, not empty ones; channelID() still turns the null id into the
    // number 0.
    EXPECT_TRUE(fresh.id.isNull() && fresh.name.isNull() && fresh.channelInfoDescription.isNull());
    EXPECT_EQ(fresh.channelID(), 0) << "a null id is the recommended news";

    const QVariantMap tree = RecordMapper::archiveTree(QVariant::fromValue(channel))->toMap();
    // These are the names existing archives are read by, so renaming one would lose that field on
    // the next read. The id is stored as "ID" and the nested list as "channelInfo".
    for (const char* key : {"description", "ID", "name", "parent_id", "type", "logo", "chnl_order", "channelInfo"})
        EXPECT_TRUE(tree.contains(QLatin1String(key))) << key;
    EXPECT_FALSE(tree.contains("id"));
    const auto back = platform::KeyedArchiver::unarchiveObjectWithData<ZRChannelInfo>(
        platform::KeyedArchiver::archivedData(QVariant::fromValue(channel)));
    ASSERT_TRUE(back.has_value());
    EXPECT_TRUE(*back == channel);
    // The description is compared by itself so that the test does not rest on which members the
    // equality operator looks at.
    EXPECT_EQ(back->channelInfoDescription, QStringLiteral("新的描述"));

    // Reading keeps no defaults: what the archive lacks is null.
    QVariantMap bare = tree;
    // The name was set in the channel, so a null here means that reading did not fill in a default
    // for the key taken away.
    bare.remove("name");
    EXPECT_TRUE(RecordMapper::fromArchiveTree<ZRChannelInfo>(bare)->name.isNull());
}

// A push message is kept as one of these items, so its title, text, type, address and time have to
// come back unchanged.
TEST(ZRHomePageAppItemInfo, PushMessageFieldsSurviveTheCompactCoder)
{
    ZRHomePageAppItemInfo item;
    item.itemName = "标题";
    item.itemDesc = "alert";
    item.itemType = ZRHomePageAppItemInfo::ItemTypeWap;
    item.wapUrl = "http://h/p";
    item.recordTime = "2016年03月05 14:07:09";
    const auto back =
        platform::CompactCoder::decodeObject<ZRHomePageAppItemInfo>(platform::CompactCoder::encodeObject(item));
    ASSERT_TRUE(back.has_value());
    EXPECT_TRUE(*back == item);

    // One JSON key fills both the flag and its text.
    const auto mapped = RecordMapper::fromJson<ZRHomePageAppItemInfo>(
        json(R"({"menu_Id": 5, "isEightShow": true, "url": "u", "menuId": 9})"));
    // The answer has both menu_Id and menuId, with 5 and 9; the item's id comes from the first.
    EXPECT_EQ(mapped.itemId.toInt(), 5);
    EXPECT_TRUE(mapped.isEightShow);
    // The text form of true is "1", not "true".
    EXPECT_EQ(mapped.isEightShowString, "1");
    EXPECT_EQ(mapped.wapUrl, "u");
}

TEST(Records, CitiesProvincesSplashAndParametersUseTheirKeys)
{
    // Both conversions occur here: the text "1" becomes a boolean for isZXS, and the number 0
    // becomes the text "0" for the city's is_build.
    const auto province = RecordMapper::fromJson<ZRProvinceInfo>(json(R"({
        "isZXS": "1", "provinceName": "澄州",
        "cities": [{"city_code": "990400", "city_name": "临溪", "cityQuanPin": "linxi", "is_build": 0}]})"));
    EXPECT_TRUE(province.isZXS);
    ASSERT_EQ(province.cityList.size(), 1);
    EXPECT_EQ(province.cityList[0].cityCode, "990400");
    EXPECT_EQ(province.cityList[0].isBuilding, "0");

    // Each entry is an object whose url is taken out and made absolute. The third has no url and
    // is skipped, so three entries give two addresses.
    const auto splash = RecordMapper::fromJson<ZRSplashImagesInfo>(
        json(R"({"splash": [{"url": "/s/1.png"}, {"url": "http://o/2.png"}, {"x": 1}], "playTime": "2"})"));
    EXPECT_EQ(splash.imagesURL, QStringList({kServer + "/s/1.png", "http://o/2.png"}));
    // The list is not turned back into objects: the key is written with a null value. An absent
    // key would read as undefined, for which isNull() is false.
    EXPECT_TRUE(RecordMapper::toJson(splash).value("splash").isNull());

    // The keys differ from the members in their capitals and underscores, so each has to be
    // declared exactly as the server spells it.
    const auto params = RecordMapper::fromJson<ZRRelevantParamInfo>(
        json(R"({"menuShareUrl": "m", "softsharesms": "s", "POINTS_DETAIL_URL": "p"})"));
    EXPECT_EQ(params.menuShareURL, "m");
    EXPECT_EQ(params.softShareSms, "s");
    EXPECT_EQ(params.pointsDetailURL, "p");
}

TEST(ZRQueriesCarInfo, KeyListFillsPlateTypeAndFrameDigits)
{
    // The car's data arrives as a list of name and value pairs. The keyName decides which member a
    // value goes to, while the city fields and isPrivate are overwritten by each entry in turn.
    const auto car = RecordMapper::fromJson<ZRQueriesCarInfo>(json(R"({
        "keyGroupId": "g1",
        "keyList": [
            {"keyName": "violCarNo", "keyValue": "澄E12345", "cityCode": "c1", "cityName": "n1", "isPrivate": "1"},
            {"keyName": "violCarType", "keyValue": "02", "cityCode": "c2"},
            {"keyName": "violCarLastCodes", "keyValue": "1234", "cityCode": "c3", "cityName": "n3"}]})"));
    EXPECT_EQ(car.keyGroupId, "g1");
    EXPECT_EQ(car.carNO, "澄E12345");
    EXPECT_EQ(car.carType, "02");
    EXPECT_EQ(car.violCarLastCodes, "1234");
    // The last entry's city fields remain; one it lacks is cleared.
    EXPECT_EQ(car.cityCode, "c3");
    EXPECT_EQ(car.cityName, "n3");
    // The first entry said "1", but the last one has no isPrivate and so clears it.
    EXPECT_TRUE(car.isPrivate.isEmpty());
    // The list is only a source for the other members and is not kept in the record.
    EXPECT_FALSE(car.keyList.isValid());

    // Without a frame-digits entry the digits stay empty; without "keyList" nothing is filled.
    const auto noDigits = RecordMapper::fromJson<ZRQueriesCarInfo>(
        json(R"({"keyList": [{"keyName": "violCarNo", "keyValue": "澄D1", "cityName": "栖川"}]})"));
    EXPECT_EQ(noDigits.carNO, "澄D1");
    EXPECT_TRUE(noDigits.violCarLastCodes.isEmpty());
    EXPECT_EQ(noDigits.cityName, "栖川");
    // With no list to read, carType comes from the answer's own key and the remaining members stay
    // empty.
    const auto bare = RecordMapper::fromJson<ZRQueriesCarInfo>(json(R"({"keyGroupId": "g2", "carType": "01"})"));
    EXPECT_TRUE(bare.carNO.isEmpty());
    EXPECT_TRUE(bare.violCarLastCodes.isEmpty());
    EXPECT_EQ(bare.carType, "01");

    const auto violation = RecordMapper::fromJson<ZRCarWZInfo>(json(R"({"illegalAddr": "A", "extra": 1})"));
    EXPECT_EQ(violation.illegalAddr, "A");
    EXPECT_FALSE(violation.amount.isValid());
}
