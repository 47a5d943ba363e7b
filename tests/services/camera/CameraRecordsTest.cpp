// Camera-side records as the answers fill them: the keys they rename and their special values.
#include "platform/RecordMapper.h"
#include "services/camera/VRTAction.h"
#include "services/camera/VRTArea.h"
#include "services/camera/VRTCityInfo.h"
#include "services/camera/VRTInterfaceResponseData.h"
#include "services/camera/VRTProvince.h"
#include "services/camera/VRTVizoComment.h"
#include "tests/support/TestHelpers.h"

#include <gtest/gtest.h>

#include <QJsonDocument>

using platform::RecordMapper;

using testsupport::json;

// Covers the four forms an area type can take: the text "3" and the number 3 both give 3, a JSON
// null gives -1, and a missing key leaves the default 0. Code that reads type can therefore tell
// "sent as null" from "not sent".
TEST(CameraRecords, AreaTypeIsAnIntegerWithNullAsMinusOne)
{
    EXPECT_EQ(RecordMapper::fromJson<VRTArea>(json(R"({"areaType":"3"})")).type, 3);
    EXPECT_EQ(RecordMapper::fromJson<VRTArea>(json(R"({"areaType":3})")).type, 3);
    EXPECT_EQ(RecordMapper::fromJson<VRTArea>(json(R"({"areaType":null})")).type, -1);
    // The record reads its coordinate from the key spelt latitiude. The conventional spelling is
    // given too, with the value 1, to show that it does not overwrite 43.8.
    const VRTArea area = RecordMapper::fromJson<VRTArea>(json(R"({"latitiude":43.8,"latitude":1})"));
    EXPECT_EQ(area.type, 0);
    EXPECT_DOUBLE_EQ(area.latitiude.toDouble(), 43.8);
}

TEST(CameraRecords, SceneryCamerasAreOptionalAndSkipWhatDoesNotMap)
{
    // Without the key the list is absent, which differs from a list that is present but empty.
    EXPECT_FALSE(RecordMapper::fromJson<VRTAction>(json(R"({"actionId":"1"})")).panvizorList);
    const VRTAction action = RecordMapper::fromJson<VRTAction>(
        json(R"({"cityId":"990300","countryId":"990302","vizos":[{"vizoId":1},"x",{"vizoId":2}]})"));
    EXPECT_EQ(action.cityCode, "990300");
    EXPECT_EQ(action.countryCode, "990302");
    ASSERT_TRUE(action.panvizorList);
    // Three elements went in and the text "x" was dropped. The others keep their order, so index 1
    // is the camera with id 2.
    ASSERT_EQ(action.panvizorList->size(), 2);
    EXPECT_EQ(action.panvizorList->at(1).vizoId.toInt(), 2);
}

// Keys are matched by exact spelling, case included: nickname fills nickName, while an answer that
// says nickName leaves the property null.
TEST(CameraRecords, RenamedKeysFillTheirProperties)
{
    const VRTVizoComment comment = RecordMapper::fromJson<VRTVizoComment>(json(R"({"nickname":"a","content":"b"})"));
    EXPECT_EQ(comment.nickName, "a");
    EXPECT_EQ(comment.commentContent, "b");
    EXPECT_TRUE(RecordMapper::fromJson<VRTVizoComment>(json(R"({"nickName":"a"})")).nickName.isNull());

    const VRTProvince province = RecordMapper::fromJson<VRTProvince>(json(
        R"({"provinceName":"岚江","cities":[{"city_code":"1","vizo_nums":"5"},7,{"city_name":"B"}],"buildCities":[{"x":1}]})"));
    // The 7 between the two cities is skipped because it is not an object. The build city is kept
    // although its key "x" is not one the test expects anywhere: being an object is enough for an
    // entry.
    ASSERT_EQ(province.citiesInfoList.size(), 2);
    EXPECT_EQ(province.citiesInfoList[0].vizoNumber, "5");
    EXPECT_EQ(province.buildCitiesInfoList.size(), 1);
}

TEST(CameraRecords, EnvelopeSortsKeysIntoFieldsResultAndExtras)
{
    const QJsonObject answer = json(R"({"returnCode":1,"msg":"m","subCode":"s","vizo":{"vizoId":1},
                                        "buckupActionVizo":{"acitonId":"2"},"gone":null,"resultObject":5})");
    // The second argument names the key whose value becomes the result. Known string fields are
    // filled by name, numbers turned into text, and the remaining keys go to the extras.
    const VRTInterfaceResponseData data = VRTInterfaceResponseData::initWithDictionary(answer, "vizo");
    EXPECT_EQ(data.returnCode, "1");
    EXPECT_EQ(data.msg, "m");
    EXPECT_EQ(data.subCode, "s");
    EXPECT_TRUE(data.resultObject.isObject());
    EXPECT_TRUE(data.extraDataWithKey("buckupActionVizo").isObject());
    // A key in the answer that happens to be called resultObject is stored as an extra and does
    // not replace the result taken from "vizo".
    EXPECT_EQ(data.extraDataWithKey("resultObject").toInt(), 5);
    // A JSON null is not kept as an extra, so asking for it looks the same as asking for a key
    // that was never sent.
    EXPECT_TRUE(data.extraDataWithKey("gone").isUndefined());
    // A result key naming a string field fills that field and leaves the result empty.
    const VRTInterfaceResponseData byMsg = VRTInterfaceResponseData::initWithDictionary(answer, "msg");
    EXPECT_EQ(byMsg.msg, "m");
    EXPECT_TRUE(byMsg.resultObject.isUndefined() || byMsg.resultObject.isNull());
}

// --- the camera record and the records the camera pages add -----------------------------------

#include "platform/KeyedArchiver.h"
#include "services/camera/VRTAppData.h"
#include "services/camera/VRTBanner.h"
#include "services/camera/VRTLoginUserInfo.h"
#include "services/camera/VRTMapLocation.h"
#include "services/camera/VRTNewClientVersion.h"
#include "services/camera/VRTPanvizor.h"
#include "services/camera/VRTPanvizorUserInfo.h"
#include "services/camera/VRTVizoImageURLNews.h"
#include "tests/support/TestHelpers.h"

TEST(CameraRecords, DistanceNeedsBothCoordinatesAndReadsOtherTextsAsZero)
{
    const QGeoCoordinate here(24.49, 118.084);
    // Null pointers become null strings and "" becomes an empty one. The difference matters below:
    // a null coordinate gives -1, an empty one is read as 0.
    const auto camera = [](const char* latitude, const char* longitude) {
        VRTPanvizor c;
        c.latitude = latitude ? QString::fromLatin1(latitude) : QString();
        c.longitude = longitude ? QString::fromLatin1(longitude) : QString();
        return c;
    };
    // A point 1234 metres due north is written out as text with nine decimals, about a tenth of a
    // millimetre in latitude. The tolerance of one centimetre leaves room for that rounding.
    const QGeoCoordinate north = here.atDistanceAndAzimuth(1234, 0);
    EXPECT_NEAR(camera(QByteArray::number(north.latitude(), 'f', 9), QByteArray::number(north.longitude(), 'f', 9))
                    .distanceFromLocation(here),
                1234, 0.01);
    // -1 means that there is no distance. Callers that sort or show distances have to handle it
    // separately, as it is smaller than any real one.
    EXPECT_EQ(camera(nullptr, "118.084").distanceFromLocation(here), -1);
    EXPECT_EQ(camera("24.49", nullptr).distanceFromLocation(here), -1);
    // An empty or non-numeric text is the number 0.
    EXPECT_DOUBLE_EQ(camera("", "118.084").distanceFromLocation(here), QGeoCoordinate(0, 118.084).distanceTo(here));
    EXPECT_DOUBLE_EQ(camera("24.49", "east").distanceFromLocation(here), QGeoCoordinate(24.49, 0).distanceTo(here));
    // The mapper keeps an empty JSON text as empty and not null, so a camera from an answer is
    // measured from latitude 0 just like the one built by hand.
    EXPECT_DOUBLE_EQ(RecordMapper::fromJson<VRTPanvizor>(json(R"({"latitude":"","longitude":"118.084"})"))
                         .distanceFromLocation(here),
                     QGeoCoordinate(0, 118.084).distanceTo(here));
    // Nothing to measure from, or a camera that is no place on the earth.
    EXPECT_EQ(camera("24.49", "118.084").distanceFromLocation(QGeoCoordinate()), -1);
    // A latitude of 124.49 lies outside the range of -90 to 90, so the coordinate is invalid and
    // gives -1 even though both texts are numbers.
    EXPECT_EQ(camera("124.49", "118.084").distanceFromLocation(here), -1);
}

TEST(CameraRecords, CameraTypeComesFromAnObjectOnly)
{
    // A missing key and a JSON null both leave the type absent, so readers need to test vizoType
    // before using it.
    EXPECT_FALSE(RecordMapper::fromJson<VRTPanvizor>(json(R"({"vizoId":1})")).vizoType);
    EXPECT_FALSE(RecordMapper::fromJson<VRTPanvizor>(json(R"({"vizoType":null})")).vizoType);
    const VRTPanvizor typed = RecordMapper::fromJson<VRTPanvizor>(
        json(R"({"vizoType":{"typeCode":1024,"typeName":"路况","parentTypeCode":1,"iconUrl":"http://x/i.png"}})"));
    ASSERT_TRUE(typed.vizoType);
    EXPECT_EQ(typed.vizoType->typeCode.toInt(), 1024);
    EXPECT_EQ(typed.vizoType->typeName, QStringLiteral("路况"));
    EXPECT_EQ(typed.vizoType->parentTypeCode.toInt(), 1);
    EXPECT_EQ(typed.vizoType->iconUrl, "http://x/i.png");
    // The id's text, as the play request and the collected list use it.
    EXPECT_EQ(RecordMapper::fromJson<VRTPanvizor>(json(R"({"vizoId":2001})")).vizoIdText(), "2001");
    EXPECT_EQ(RecordMapper::fromJson<VRTPanvizor>(json(R"({"vizoId":"2001"})")).vizoIdText(), "2001");
}

TEST(CameraRecords, AnUndeclaredCameraKeyIsReportedAndChangesNothing)
{
    VRTPanvizor camera;
    camera.puName = QStringLiteral("栖禾路口");
    // Kept for the comparison at the end, which covers the whole record and not just puName.
    const VRTPanvizor before = camera;
    const QStringList console = testsupport::consoleDuring(
        [&] { RecordMapper::setValue(camera, QStringLiteral("zoomLevelOfNoCamera"), QJsonValue(3)); });
    // The captured lines are joined first, so the message is found wherever it stands among other
    // output.
    EXPECT_TRUE(console.join('\n').contains("in VRTPanvizor, this key zoomLevelOfNoCamera undefined."))
        << console.join('\n').toStdString();
    EXPECT_EQ(camera, before);
}

// Checks the archive in two steps: first as a plain tree, to see the stored key names, then turned
// back into records, to see that nothing was lost. Archives already written depend on those names,
// so renaming a key affects reading them.
TEST(CameraRecords, CameraArchiveKeepsEveryFieldUnderItsNameWithItsTypeNested)
{
    VRTPanvizor camera = RecordMapper::fromJson<VRTPanvizor>(json(R"({
        "vizoId":2001,"puName":"栖湾路","latitude":"","longitude":"118.1","visittimes":12,"ptzlag":"2015-06-01",
        "isOnline":1,"rtspAddr":"rtsp://h/1","vizoType":{"typeCode":1024,"typeName":"路况"},"intro":"x"})"));
    camera.recommendFlag = true;
    camera.isCollect = true;
    // The second camera is left at its defaults, so records whose fields are unset have to survive
    // the round trip as well.
    const QList<VRTPanvizor> list{camera, VRTPanvizor()};
    const QByteArray archive =
        platform::KeyedArchiver::archivedData(QVariantMap{{"roadCollectList", QVariant::fromValue(list)}});
    ASSERT_FALSE(archive.isEmpty());

    const std::optional<QVariant> tree = platform::KeyedArchiver::unarchiveTree(archive);
    ASSERT_TRUE(tree);
    const QVariant stored = tree->toMap().value("roadCollectList");
    const QVariantMap first = stored.toList().value(0).toMap();
    for (const char* key : {"vizoId", "puName", "latitude", "visittimes", "ptzlag", "isOnline", "rtspAddr", "vizoType",
                            "recommendFlag", "isCollect"})
        EXPECT_TRUE(first.contains(QString::fromLatin1(key))) << key;
    // The type is stored as a nested map under its own key, not as a flat text.
    EXPECT_EQ(first.value("vizoType").toMap().value("typeName").toString(), QStringLiteral("路况"));

    const auto restored = RecordMapper::fromArchiveTree<QList<VRTPanvizor>>(stored);
    ASSERT_TRUE(restored);
    EXPECT_EQ(*restored, list);
    EXPECT_TRUE(restored->at(0).isCollect);
    EXPECT_TRUE(restored->at(0).recommendFlag);
    // Needs a check of its own because QString's == treats null and empty as equal. Losing the
    // difference would turn a latitude read as 0 into a missing one, and the distance into -1.
    EXPECT_FALSE(restored->at(0).latitude.isNull()) << "an empty text stays empty, not absent";
}

// Blanks are removed from the key everywhere, not just at its ends, and the rest may match
// anywhere in a field: "CHUAN" is found inside qichuan. "q c" becomes "qc", which is not in
// qichuan, so that match comes from jianPin. A key of blanks alone matches nothing, although an
// empty text is formally contained in every string.
TEST(CameraRecords, CitySearchKeyIgnoresBlanksAndCase)
{
    VRTCityInfo city;
    city.name = QStringLiteral("栖川");
    city.pinYin = QStringLiteral("qichuan");
    city.jianPin = QStringLiteral("QC");
    const struct {
        QString key;
        bool matches;
    } rows[] = {
        {QStringLiteral("栖"), true},
        {QStringLiteral("  qi\n"), true},
        {QStringLiteral("q c"), true},
        {QStringLiteral("Q\u2006C"), true},
        {QStringLiteral("CHUAN"), true},
        {QStringLiteral("   "), false},
        {QString(), false},
        {QStringLiteral("fz"), false},
    };
    for (const auto& row : rows)
        EXPECT_EQ(city.satifiedWithSearchKey(row.key), row.matches) << row.key.toStdString();
    EXPECT_FALSE(VRTCityInfo().satifiedWithSearchKey(QStringLiteral("x"))) << "absent fields match nothing";
}

// The parts are joined without separators in the fixed order state, city, street address, name,
// whatever order they were set in; absent parts leave no gap.
TEST(CameraRecords, MapLocationTitleJoinsThePartsThatArePresent)
{
    VRTMapLocation location;
    EXPECT_EQ(location.title(), QString(""));
    // The comparison above also accepts a null string, so this adds that the title of an empty
    // location is a real, empty text.
    EXPECT_FALSE(location.title().isNull());
    location.city = QStringLiteral("栖川市");
    location.name = QStringLiteral("栖湖南路88号");
    EXPECT_EQ(location.title(), QStringLiteral("栖川市栖湖南路88号"));
    location.state = QStringLiteral("澄州省");
    location.streetAddress = QStringLiteral("望潮区");
    EXPECT_EQ(location.title(), QStringLiteral("澄州省栖川市望潮区栖湖南路88号"));
    EXPECT_TRUE(location.subtitle().isEmpty());
}

TEST(CameraRecords, ModuleStateBannerAndTheRecordsNothingMakes)
{
    // A single shared object for the whole process. The checks below expect its initial state, so
    // a test that runs earlier in the same program and changes it would make them fail.
    VRTAppData& state = VRTAppData::shareInstance();
    EXPECT_EQ(&state, &VRTAppData::shareInstance());
    EXPECT_FALSE(state.isLogin);
    EXPECT_FALSE(state.currentCityInfo);
    EXPECT_FALSE(state.lastTimeCityInfo);
    EXPECT_TRUE(state.userCollectNewsList.isEmpty());

    VRTBanner banner;
    EXPECT_FALSE(banner.imageURLString().isNull());
    EXPECT_FALSE(banner.commonInfoTitle().isNull());
    // The address set here is read back through commonInfoImageURLString(), so both accessors have
    // to use the same value.
    banner.setImageURLString(QStringLiteral("http://x/splash.jpg"));
    EXPECT_EQ(banner.commonInfoImageURLString(), QStringLiteral("http://x/splash.jpg"));

    EXPECT_EQ(VRTNewClientVersion().appShowVersionCode, "2.3");
    // The answer's short keys map to longer properties: id to versionId and sVersion to
    // serviceVersion.
    const VRTNewClientVersion version =
        RecordMapper::fromJson<VRTNewClientVersion>(json(R"({"id":"7","versionName":"v","sVersion":"3"})"));
    EXPECT_EQ(version.versionId, "7");
    EXPECT_EQ(version.serviceVersion, "3");

    // puName occurs twice, as "n" on the news entry and as "c" on the nested camera; the check
    // below makes sure that the inner one reaches panvizor.
    const VRTVizoImageURLNews news = RecordMapper::fromJson<VRTVizoImageURLNews>(
        json(R"({"vizoimgId":5,"imgUrl":"http://x/a.jpg","puName":"n","vizo":{"vizoId":9,"puName":"c"}})"));
    ASSERT_TRUE(news.panvizor);
    EXPECT_EQ(news.panvizor->puName, "c");
    EXPECT_EQ(news.commonInfoImageURLString(), "http://x/a.jpg");
    EXPECT_FALSE(RecordMapper::fromJson<VRTVizoImageURLNews>(json(R"({"vizo":null})")).panvizor);
}

TEST(CameraRecords, UserRecordsArchiveWithoutTheirPasswords)
{
    VRTPanvizorUserInfo user;
    user.telephoneNumber = "13900000001";
    user.password = "s3cret-pass";
    user.nickName = "n";
    VRTLoginUserInfo login;
    login.telephoneNum = "13900000001";
    login.loginPassword = "s3cret-pass";
    for (const QVariant& record : {QVariant::fromValue(user), QVariant::fromValue(login)}) {
        const QByteArray archive = platform::KeyedArchiver::archivedData(record);
        ASSERT_FALSE(archive.isEmpty());
        // Searching the raw bytes for the value would find the password under any key name; the
        // tree checks below then look for the two field names.
        EXPECT_FALSE(archive.contains("s3cret-pass"));
        const QVariantMap tree = platform::KeyedArchiver::unarchiveTree(archive)->toMap();
        EXPECT_FALSE(tree.contains("password"));
        EXPECT_FALSE(tree.contains("loginPassword"));
    }
    const auto back = platform::KeyedArchiver::unarchiveObjectWithData<VRTPanvizorUserInfo>(
        platform::KeyedArchiver::archivedData(QVariant::fromValue(user)));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->telephoneNumber, "13900000001");
    // After reading back, the password is empty while the phone number is restored, so code that
    // loads a stored user cannot count on having the password.
    EXPECT_TRUE(back->password.isEmpty());
}
