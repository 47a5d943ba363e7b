#include "base/QNHash.h"
#include "base/TripleDESCipher.h"
#include "platform/CredentialStore.h"
#include "services/platformserver/ZRBalanceQuiryInfo.h"
#include "services/platformserver/ZRCheckUpdateInfo.h"
#include "services/platformserver/ZRMainPageAppItems.h"
#include "services/platformserver/ZRRelevantParamInfo.h"
#include "services/platformserver/ZRSplashImagesInfo.h"
#include "services/platformserver/ZRUserInfo.h"
#include "tests/services/platformserver/ServiceTypeFixture.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>
#include <QtGlobal>

namespace {

using Engine = ZRCivraFirstTermNetworkEngine;

class ServiceTypeAccountRequestsTest : public ServiceTypeFixture {};

// Undoes one layer of percent-encoding, then deciphers with the key the configuration returns at
// that moment. The argument must carry only the record's own layer of escapes: a raw query value
// has two, and field() has already removed the outer one. Going through Latin-1 loses nothing, as
// percent-encoded Base64 is plain ASCII.
QString decipheredPassword(const QString& queryValue)
{
    return TripleDESCipher::TripleDES(QUrl::fromPercentEncoding(queryValue.toLatin1()), TripleDESCipher::Decrypt,
                                      ZRAppConfig::shareInstance().DESKey());
}

} // namespace

TEST_F(ServiceTypeAccountRequestsTest, LoginSendsTheCipheredPasswordWithTheLoginFieldsAndNeverLogsIt)
{
    // The stand-in's sample account: it deciphers the password and checks it.
    const QString plain = QStringLiteral("123456");
    auto params = std::make_shared<ZRLoginInterfaceParams>();
    params->mobile = QStringLiteral("13900000001");
    params->password = plain;
    // The wait sits inside the captured block too, so lines logged while the answer is being
    // handled are collected along with those logged while sending.
    const QStringList console = testsupport::consoleDuring([&] {
        engine->loginWithParams(params, done(), failed());
        expectSuccess();
    });

    // The record holds the percent-encoded Base64 cipher text; the query escapes it once more.
    const QString cipher = params->password;
    EXPECT_NE(cipher, plain);
    // Holds for this sample because six characters fit one 8-byte Triple DES block, and the Base64
    // form of 8 bytes ends in "=", which is escaped as %3D. A cipher text whose length is a
    // multiple of three bytes has no such padding, so another sample password could fail here
    // without any change in the engine.
    EXPECT_TRUE(cipher.contains(QLatin1Char('%')));
    EXPECT_EQ(decipheredPassword(cipher), plain);
    const standin::HttpRequest request = lastRequest();
    EXPECT_EQ(request.method, QByteArray("GET"));
    EXPECT_EQ(request.path,
              QStringLiteral("/civra-api-client-major/kqpe/civra/service/personalcenter/mobilelogin/encryptlogin"));
    // Looks at the encoded URL, before any decoding: a %3D in the record must travel as %253D.
    // With a single layer of escapes, the decoded value checked next would be bare Base64 and no
    // longer equal the record.
    EXPECT_TRUE(request.url.toEncoded().contains("password=" + cipher.toLatin1().replace("%", "%25")));
    EXPECT_EQ(field(QStringLiteral("password")), cipher);
    EXPECT_EQ(request.header("content-type"), QByteArray("application/json; charset=utf-8"));
    EXPECT_TRUE(request.body.isEmpty());

    const ZRAppConfig& config = ZRAppConfig::shareInstance();
    // The key goes out spelled client_verion, and the next check pins that client_version is
    // absent, so changing the spelling in the request breaks this test.
    EXPECT_EQ(field(QStringLiteral("client_verion")), config.updateVersionCode());
    EXPECT_FALSE(hasField(QStringLiteral("client_version")));
    EXPECT_EQ(field(QStringLiteral("clientVerType")), config.clientType());
    EXPECT_EQ(field(QStringLiteral("channel_num")), config.channelID());
    // The record sets no city here; 990100 is the code SetUp puts into the current city of
    // ZRAppData.
    EXPECT_EQ(field(QStringLiteral("city_code")), QStringLiteral("990100"));
    EXPECT_EQ(field(QStringLiteral("os_type")), QStringLiteral("2"));
    EXPECT_EQ(field(QStringLiteral("mobile")), QStringLiteral("13900000001"));

    const auto user = outcome->result.returnObject.value<ZRUserInfo>();
    EXPECT_EQ(user.mobile, QStringLiteral("13900000001"));
    EXPECT_EQ(user.score.toInt(), 120);
    EXPECT_TRUE(user.iconUrl.startsWith(QStringLiteral("http://"))) << user.iconUrl.toStdString();

    // Searches for three forms of the secret: the typed text, the escaped cipher text as held in
    // the record, and the bare Base64, which a log of a decoded URL would show.
    for (const QString& line : console) {
        EXPECT_FALSE(line.contains(plain)) << line.toStdString();
        EXPECT_FALSE(line.contains(cipher)) << line.toStdString();
        EXPECT_FALSE(line.contains(QUrl::fromPercentEncoding(cipher.toLatin1()))) << line.toStdString();
    }
}

TEST_F(ServiceTypeAccountRequestsTest, LoginAnswersAreReadByResponseCode)
{
    // One server answer and the outcome it must lead to; description is compared only when success
    // is false.
    struct Case {
        QByteArray body;
        bool success;
        QString description;
    };
    // Zero counts as success even as the text "0", while 1 and the non-numeric "locked" are
    // failures described by msgDetailInfo, which wins over msgInfo. Without a responseCode the
    // fixed text is reported, even when status is 0 and msgDetailInfo is present, and a body that
    // is not JSON ends the same way.
    const QList<Case> cases = {
        {R"({"responseCode":"0","data":{"mobile":"13900000002","real_points":120,"score":5}})", true, {}},
        {R"({"responseCode":1,"msgDetailInfo":"x","msgInfo":"y"})", false, QStringLiteral("x")},
        {R"({"responseCode":"locked","msgDetailInfo":"x"})", false, QStringLiteral("x")},
        {R"({"status":0,"msgDetailInfo":"x","data":{}})", false,
         QStringLiteral("平台返回接口格式错误，不包含responseCode字段")},
        {"not json", false, QStringLiteral("平台返回接口格式错误，不包含responseCode字段")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body.constData());
        answerEverythingWith(c.body);
        // Must come before done() and failed() are called, since they capture the current Outcome
        // by value; otherwise the counts of the previous case would add up and finish() would
        // fail.
        outcome = std::make_shared<Outcome>();
        // An empty new record is enough, as the server gives the same answer to any request and
        // only the reading of that answer is under test.
        engine->loginWithParams(std::make_shared<ZRLoginInterfaceParams>(), done(), failed());
        if (c.success) {
            expectSuccess();
            const auto user = outcome->result.returnObject.value<ZRUserInfo>();
            EXPECT_EQ(user.mobile, QStringLiteral("13900000002"));
            // The sample holds real_points 120 and score 5, so 120 proves that the score is taken
            // from real_points.
            EXPECT_EQ(user.score.toInt(), 120);
        } else {
            expectError(c.description);
        }
    }
}

TEST_F(ServiceTypeAccountRequestsTest, RegistrationCiphersThePasswordAndTakesTheServiceTypeRoad)
{
    auto params = std::make_shared<ZRRegisterInterfaceParams>();
    params->mobile = QStringLiteral("13900000003");
    params->password = QStringLiteral("abc123");
    params->userName = QStringLiteral("新用户");
    params->sms = QStringLiteral("4821");
    engine->registerWithParams(params, done(), failed());
    expectSuccess();

    EXPECT_EQ(lastRequest().path,
              QStringLiteral("/civra-api-client-other/kqpe/civra/service/user/mobileregister/encryptmobileregister"));
    // field() removes the query's escapes and decipheredPassword the record's, so this checks the
    // password as the server received it.
    EXPECT_EQ(decipheredPassword(field(QStringLiteral("password"))), QStringLiteral("abc123"));
    EXPECT_EQ(field(QStringLiteral("username")), QStringLiteral("新用户"));
    EXPECT_EQ(field(QStringLiteral("sms")), QStringLiteral("4821"));
    // Registration names this key osType, whereas login sends the same value as os_type.
    EXPECT_EQ(field(QStringLiteral("osType")), QStringLiteral("2"));
    EXPECT_FALSE(outcome->result.returnObject.isValid());
}

TEST_F(ServiceTypeAccountRequestsTest, RecordCodesAndRenamedKeys)
{
    auto name = std::make_shared<ZRModifyNameInterfaceParams>();
    name->theNewUserName = QStringLiteral("新名字");
    name->theOldUserName = QStringLiteral("旧名字");
    name->mobile = QStringLiteral("13900000001");
    engine->modifyNameParamWithParams(name, done(), failed());
    expectSuccess();
    // The test sets no service type, so the code has to come with the request itself.
    EXPECT_EQ(field(QStringLiteral("serviceType")), QStringLiteral("1036"));
    // The wire keys differ from the member names: theNewUserName goes out as new_username, and the
    // old name must not be sent beside it.
    EXPECT_EQ(field(QStringLiteral("new_username")), QStringLiteral("新名字"));
    EXPECT_EQ(field(QStringLiteral("old_username")), QStringLiteral("旧名字"));
    EXPECT_FALSE(hasField(QStringLiteral("theNewUserName")));
    EXPECT_FALSE(outcome->result.returnObject.isValid());

    // Pairs an expected service type with the call that should send it. The calls are wrapped in
    // lambdas so that done() and failed() run inside the loop and capture the Outcome made for
    // that round. The suggestion must stay last: the check after the loop reads its answer.
    const QList<QPair<QString, std::function<void()>>> coded = {
        {QStringLiteral("1014"),
         [this] {
             engine->forgetPasswordWithParams(std::make_shared<ZRForgetPasswordInterfaceParams>(), done(), failed());
         }},
        {QStringLiteral("1002"),
         [this] { engine->sendCaptchaWithParams(std::make_shared<ZRSendCaptchaInterfaceParams>(), done(), failed()); }},
        {QStringLiteral("1006"),
         [this] {
             auto suggestion = std::make_shared<ZRSuggestInterfaceParams>();
             suggestion->advice = QStringLiteral("希望增加字体设置");
             engine->suggestWithParams(suggestion, done(), failed());
         }},
    };
    for (const auto& [code, send] : coded) {
        outcome = std::make_shared<Outcome>();
        send();
        expectSuccess();
        EXPECT_EQ(field(QStringLiteral("serviceType")), code);
    }
    // outcome still belongs to the last round, the suggestion with code 1006.
    EXPECT_EQ(outcome->result.returnObject.toString(), QStringLiteral("感谢您的建议，我们会尽快处理"));

    outcome = std::make_shared<Outcome>();
    engine->suggestListWithParams(std::make_shared<ZRSuggestListInterfaceParams>(), done(), failed());
    expectSuccess();
    EXPECT_EQ(field(QStringLiteral("serviceType")), QStringLiteral("1046"));
    const QVariantList list = outcome->result.returnObject.toList();
    // The count of three relies on exactly one suggestion having been sent earlier in this test.
    // The assertion also stops the test before at(2) could run past the end of a shorter list.
    ASSERT_EQ(list.size(), 3); // the samples, then what was sent
    EXPECT_EQ(list.at(0).toMap().value(QStringLiteral("advice")).toString(), QStringLiteral("希望增加夜间模式"));
    EXPECT_EQ(list.at(2).toMap().value(QStringLiteral("advice")).toString(), QStringLiteral("希望增加字体设置"));
}

TEST_F(ServiceTypeAccountRequestsTest, SplashSendsTheScreenInPixelsAndReadsDate)
{
    // Set before the call and removed straight after it, ahead of the wait, so the engine has to
    // read the size while the call runs. 320x480 in the variable becomes 320*480 in the query.
    qputenv("CITYMEDIA_SCREEN_SIZE", "320x480");
    auto params = std::make_shared<ZRSplashImagesInterfaceParams>();
    // Differs from the 990100 of the current city, so the check of city_code below shows that the
    // record's own city takes precedence.
    params->cityCode = QStringLiteral("990400");
    params->serviceType = QStringLiteral("1070");
    engine->splashImagesWithParams(params, done(), failed());
    qunsetenv("CITYMEDIA_SCREEN_SIZE");
    expectSuccess();

    EXPECT_EQ(lastRequest().path, QStringLiteral("/exter.shtml"));
    EXPECT_EQ(field(QStringLiteral("serviceType")), QStringLiteral("1070"));
    EXPECT_EQ(field(QStringLiteral("screenResolution")), QStringLiteral("320*480"));
    EXPECT_EQ(field(QStringLiteral("city_code")), QStringLiteral("990400"));
    const auto splash = outcome->result.returnObject.value<ZRSplashImagesInfo>();
    ASSERT_EQ(splash.imagesURL.size(), 3);
    EXPECT_TRUE(splash.imagesURL.at(0).endsWith(QStringLiteral("/upload/splash/spring_1.jpg")));
}

TEST_F(ServiceTypeAccountRequestsTest, RemoteParametersAndUpdateCheckMapTheirParts)
{
    engine->getRelevantParamWithParams(std::make_shared<ZRRelevantParamInterfaceParams>(), done(), failed());
    expectSuccess();
    EXPECT_EQ(field(QStringLiteral("serviceType")), QStringLiteral("1038"));
    EXPECT_EQ(outcome->result.returnObject.value<ZRRelevantParamInfo>().menuShareURL,
              QStringLiteral("http://127.0.0.1:18080/share"));

    // One body serves both calls that follow: its empty codelist makes the parameter request
    // succeed without a return object, and its version fields are what the update check reads. The
    // engine stays on this server until the test ends.
    answerEverythingWith(
        R"({"status":0,"codelist":[],"download_url":"http://d/x","update_desc":"新版本","version_name":"2.4"})");
    outcome = std::make_shared<Outcome>();
    engine->getRelevantParamWithParams(std::make_shared<ZRRelevantParamInterfaceParams>(), done(), failed());
    expectSuccess();
    EXPECT_FALSE(outcome->result.returnObject.isValid());

    outcome = std::make_shared<Outcome>();
    auto update = std::make_shared<ZRCheckUpdateInterfaceParams>();
    update->setServiceType(QStringLiteral("1099"));
    update->isPermiss = 1;
    engine->checkUpdateWithParams(update, done(), failed());
    expectSuccess();
    EXPECT_EQ(field(QStringLiteral("isPermiss")), QStringLiteral("1"));
    EXPECT_EQ(field(QStringLiteral("serviceType")), QStringLiteral("1099"));
    const auto info = outcome->result.returnObject.value<ZRCheckUpdateInfo>();
    EXPECT_EQ(info.versionName, QStringLiteral("2.4"));
    EXPECT_EQ(info.updateDescription, QStringLiteral("新版本"));
}

TEST_F(ServiceTypeAccountRequestsTest, HeadPortraitAndSignInUseTheirOwnCommonFields)
{
    auto portrait = std::make_shared<ZRUpdateHeadProtraitInterfaceParams>();
    portrait->paId = QStringLiteral("7001");
    portrait->iconUrl = QStringLiteral("upload/head/a.jpg");
    engine->updateHeadProtraitWithParams(portrait, done(), failed());
    expectSuccess();
    EXPECT_EQ(lastRequest().path, QStringLiteral("/civra/service/personalcenter/pcupdate/update"));
    EXPECT_EQ(field(QStringLiteral("iconUrl")), QStringLiteral("upload/head/a.jpg"));
    EXPECT_TRUE(hasField(QStringLiteral("client_verion")));
    EXPECT_FALSE(outcome->result.returnObject.isValid());

    outcome = std::make_shared<Outcome>();
    auto sign = std::make_shared<ZRUserSignInterfaceParams>();
    sign->mobile = QStringLiteral("13900000001");
    sign->paId = QStringLiteral("7001");
    sign->cityCode = QStringLiteral("990100");
    engine->userSighWithParams(sign, done(), failed());
    expectSuccess();
    QStringList keys;
    for (const auto& pair : queryPairs())
        keys.append(pair.first);
    keys.sort();
    // Compares the whole sorted list, so an extra, missing or repeated key fails. The expected
    // keys must be in the order of the case-sensitive sort: cityCode precedes city_code because
    // "C" has a lower code than "_".
    EXPECT_EQ(keys,
              (QStringList{"cityCode", "city_code", "clientChannelType", "clientVerNum", "clientVerType", "mobile",
                           "paId", "product_version", "serviceType"}));
    EXPECT_EQ(outcome->result.returnObject.toMap().value(QStringLiteral("signDays")).toString(), QStringLiteral("3"));
}

TEST_F(ServiceTypeAccountRequestsTest, TelecomQueriesSendNoCommonField)
{
    auto charges = std::make_shared<ZRQueryQPMChargesInterfaceParams>();
    charges->accNbr = QStringLiteral("02584000000");
    engine->QueryQPMChargesParamWithParams(charges, done(), failed());
    expectSuccess();
    // Matching the entire query string, not single fields, is what proves that no common field was
    // added.
    EXPECT_EQ(lastRequest().url.query(), QStringLiteral("accNbr=02584000000"));
    EXPECT_EQ(outcome->result.returnObject.toString(), QStringLiteral("36.50"));

    outcome = std::make_shared<Outcome>();
    engine->BalanceQuiryParamWithParams(std::make_shared<ZRFlowQueryInterfaceParams>(), done(), failed());
    expectSuccess();
    EXPECT_EQ(lastRequest().path, QStringLiteral("/civra/service/pc/queryFlowAndCharge/query"));
    // A record field without a value still goes into the query, as a key with nothing after the
    // equals sign.
    EXPECT_EQ(lastRequest().url.query(), QStringLiteral("serviceType="));
    const auto balance = outcome->result.returnObject.value<ZRBalanceQuiryInfo>();
    EXPECT_DOUBLE_EQ(balance.balance.toDouble(), 48.2);
    EXPECT_EQ(balance.arrearage.toInt(), 0);

    // The data object is present but holds no charge, which counts as success with an invalid
    // return object, not as an error.
    answerEverythingWith(R"({"responseCode":0,"data":{"owner":"x"}})");
    outcome = std::make_shared<Outcome>();
    engine->QueryQPMChargesParamWithParams(charges, done(), failed());
    expectSuccess();
    EXPECT_FALSE(outcome->result.returnObject.isValid());
}

TEST_F(ServiceTypeAccountRequestsTest, LevelOneMenuSendsItsVersionAsNumberTextAndReadsResponseCode)
{
    auto params = std::make_shared<ZRMainPageAppItemsIterfaceParams>();
    params->cityCode = QStringLiteral("990100");
    params->menuVersion = 3;
    engine->mainPageAppItemsWithParams(params, done(), failed());
    expectSuccess();
    EXPECT_EQ(lastRequest().path, QStringLiteral("/civra/service/menu/levelonemenu/query"));
    EXPECT_EQ(field(QStringLiteral("menuVer")), QStringLiteral("3"));
    EXPECT_EQ(field(QStringLiteral("osType")), QStringLiteral("2"));
    const auto items = outcome->result.returnObject.value<ZRMainPageAppItems>();
    EXPECT_EQ(items.cityName, QStringLiteral("栖川"));
    EXPECT_EQ(items.menuVersion.toInt(), 3);
    ASSERT_EQ(items.firstLevelAppItems.size(), 3);
    EXPECT_EQ(items.firstLevelAppItems.at(1).nativeAppClassName, QStringLiteral("Violation"));
    // The optional parts are checked with ASSERT because it leaves the test on failure; EXPECT
    // would carry on and dereference an empty optional.
    ASSERT_TRUE(items.commonUseAppItems.has_value());
    EXPECT_EQ(items.commonUseAppItems->commonApp.size(), 3);
    ASSERT_TRUE(items.commonUseAppItems->myApp.has_value());
    EXPECT_EQ(items.commonUseAppItems->myApp->name, QStringLiteral("新闻"));
    ASSERT_EQ(items.recommendAppItems.size(), 1);
    ASSERT_TRUE(items.recommendAppItems.at(0).raruzudOvoArguments.has_value());
    EXPECT_EQ(items.recommendAppItems.at(0).raruzudOvoArguments->actionCategory, QStringLiteral("840720"));

    // A "status" envelope is no answer of this request.
    answerEverythingWith(R"({"status":0,"data":{}})");
    outcome = std::make_shared<Outcome>();
    engine->mainPageAppItemsWithParams(params, done(), failed());
    expectError(QStringLiteral("平台返回接口格式错误，不包含responseCode字段"));
}

TEST_F(ServiceTypeAccountRequestsTest, ShareIsASignedJsonPostReadByStatus)
{
    auto params = std::make_shared<ZRShareFriendInterfaceParams>();
    params->invitor = QStringLiteral("13900000001");
    params->mobile = QStringLiteral("13900000001");
    params->share_type = QStringLiteral("1");
    params->beinvitor = QStringLiteral("13800000002,13800000003");
    engine->shareFriendParamWithParams(params, done(), failed());
    expectSuccess();
    EXPECT_FALSE(outcome->result.returnObject.isValid());

    const standin::HttpRequest request = lastRequest();
    EXPECT_EQ(request.method, QByteArray("POST"));
    EXPECT_EQ(request.path, QStringLiteral("/civra-api-client-other/civra/service/share"));
    EXPECT_EQ(request.header("content-type"), QByteArray("application/json; charset=utf-8"));
    const QJsonObject body = QJsonDocument::fromJson(request.body).object();
    EXPECT_EQ(body.value(QStringLiteral("beinvitor")).toString(), QStringLiteral("13800000002,13800000003"));
    EXPECT_EQ(body.value(QStringLiteral("product_id")).toString(), ZRAppConfig::shareInstance().clientType());
    // toString() gives an empty string for a JSON number, so this passes only if the timestamp is
    // sent as text of 13 digits.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{13}$"))
                    .match(body.value(QStringLiteral("timestamp")).toString())
                    .hasMatch());
    // The sign travels in a JSON body, without the extra escaping of a query, so one round of
    // percent-decoding leads to the Base64 text.
    const QString signedText =
        TripleDESCipher::TripleDES(QUrl::fromPercentEncoding(body.value(QStringLiteral("sign")).toString().toLatin1()),
                                   TripleDESCipher::Decrypt, ZRAppConfig::shareInstance().DESKey());
    // Only the form is checked: 13 digits, a dollar sign, then 32 lowercase hexadecimal digits.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{13}\\$[0-9a-f]{32}$")).match(signedText).hasMatch())
        << signedText.toStdString();

    // A JSON body: a record field without a value goes as null.
    params->mobile = QString();
    outcome = std::make_shared<Outcome>();
    engine->shareFriendParamWithParams(params, done(), failed());
    expectSuccess();
    const QJsonObject withoutMobile = QJsonDocument::fromJson(lastRequest().body).object();
    EXPECT_TRUE(withoutMobile.contains(QStringLiteral("mobile"))
                && withoutMobile.value(QStringLiteral("mobile")).isNull());

    // The stand-in checks the sign: one made under another key is refused.
    const QString desKey = ZRAppConfig::shareInstance().DESKey();
    platform::CredentialStore::shared().setSecret(ZRAppConfig::DESKeySecret,
                                                  QStringLiteral("another-des-key-24-bytes"));
    outcome = std::make_shared<Outcome>();
    engine->shareFriendParamWithParams(params, done(), failed());
    expectError(QStringLiteral("签名校验失败"));
    platform::CredentialStore::shared().setSecret(ZRAppConfig::DESKeySecret, desKey);

    // Read by the request itself: no fixed text for a missing "status".
    answerEverythingWith(R"({"desc":"x"})");
    outcome = std::make_shared<Outcome>();
    engine->shareFriendParamWithParams(params, done(), failed());
    // Without a status the request fails, and the answer's own desc becomes the error description,
    // unlike login and the menu, which report a fixed text when responseCode is missing.
    expectError(QStringLiteral("x"));
}
