// The second-term account requests against the stand-in: their common fields, signatures,
// enciphered fields and results, and how a request ends on each kind of answer.
#include "SignedRequestFixture.h"

#include "base/TripleDESCipher.h"
#include "base/ZRAppConfig.h"
#include "services/frame/GWNetworkLogging.h"
#include "services/platformserver/ZRAppData.h"
#include "services/platformserver/ZRCivraSecondTermNetworkEngine.h"
#include "services/platformserver/ZRUserInfo.h"
#include "tests/support/TestHelpers.h"
#include "tools/standin/SecondTermApiStandIn.h"

#include <gtest/gtest.h>

#include <QLoggingCategory>
#include <QUrl>

using platformtest::Outcome;
using standin::HttpResponse;

namespace {

// Read from the configuration on each call, so the expected bodies and business strings follow
// whatever value is configured. The same value is expected under "imsi" and "imei", and twice in a
// row in several business strings.
QString imsi()
{
    return ZRAppConfig::shareInstance().IMSI();
}

// Undoes the two layers of an enciphered field in reverse order: the percent escapes first, then
// the cipher. Deciphering the escaped text directly would feed characters such as "%2B" to the
// cipher. The key is read at the time of the call, so it has to be the one the field was
// enciphered under.
QString deciphered(const QString& field)
{
    return TripleDESCipher::TripleDES(QUrl::fromPercentEncoding(field.toLatin1()), TripleDESCipher::Decrypt,
                                      ZRAppConfig::shareInstance().DESKey());
}

using ZRCivraSecondTermNetworkEngineTest = SignedRequestFixture<ZRCivraSecondTermNetworkEngine>;

} // namespace

TEST_F(ZRCivraSecondTermNetworkEngineTest, CommonFieldsHaveNoMobileAndUnknownCoordinatesAndAreSigned)
{
    // A logged-in mobile is set so that its absence from the body shows the engine leaving it out,
    // not merely having none to send.
    ZRAppData::shareInstance().userInfo->mobile = QStringLiteral("13800138000");
    ZRAppData::shareInstance().currentCityInfo.cityCode = QStringLiteral("990200");

    Outcome outcome;
    engine.sendCaptchaWithParams(std::make_shared<ZRAppInterfaceParams>(), outcome.completion(), outcome.error());
    ASSERT_TRUE(outcome.waitForEnd());
    ASSERT_EQ(outcome.results.size(), 1);
    EXPECT_EQ(server.lastRequest().method, QByteArray("POST"));
    EXPECT_EQ(server.lastRequest().path, QStringLiteral("/civra-api-client-major/civra/service/user/sendCaptcha"));

    const QJsonObject body = lastBody();
    // Presence is tested with contains(), because toString() gives an empty string for a missing
    // key as well as for an empty value.
    EXPECT_FALSE(body.contains("mobile"));
    EXPECT_EQ(body.value("longitude").toString(), QStringLiteral("unknown"));
    EXPECT_EQ(body.value("latitude").toString(), QStringLiteral("unknown"));
    // One city code fills both fields: "990200" is set once above and expected under "city_code"
    // and "org_code".
    EXPECT_EQ(body.value("city_code").toString(), QStringLiteral("990200"));
    EXPECT_EQ(body.value("org_code").toString(), QStringLiteral("990200"));
    EXPECT_EQ(body.value("os_type").toString(), QStringLiteral("ios"));
    EXPECT_EQ(body.value("imsi").toString(), imsi());
    EXPECT_EQ(body.value("imei").toString(), imsi());
    EXPECT_EQ(body.value("product_id").toString(), ZRAppConfig::shareInstance().clientType());
    EXPECT_EQ(body.value("client_type").toString(), ZRAppConfig::shareInstance().clientType());
    EXPECT_EQ(body.value("client_channel_type").toString(), ZRAppConfig::shareInstance().channelID());
    EXPECT_EQ(body.value("base_line").toString(), ZRAppConfig::shareInstance().menuBaseLine());
    // Compared as a QJsonValue, since only that tells an empty string from null or a missing key;
    // toString() would return the same for all three.
    EXPECT_EQ(body.value("serviceType"), QJsonValue(QStringLiteral("")));
    // A literal time can be expected only because the fixture's engine does not take its time from
    // the running system clock.
    EXPECT_EQ(body.value("timestamp").toString(), QStringLiteral("2026-12-16 09:30:00"));
    // An empty business string: this record adds nothing of its own to what is signed.
    EXPECT_TRUE(signedWith(QString()));
    // Success and a result are separate things. The completion ran once, yet its object is an
    // invalid QVariant.
    EXPECT_FALSE(outcome.results[0].returnObject.isValid());
}

TEST_F(ZRCivraSecondTermNetworkEngineTest, WithoutACityTheCityFieldsAreLeftOutAndTheRestIsSent)
{
    // No city is set here, and the app data is a shared instance, so the test depends on the code
    // set by the test above not being carried over.
    Outcome outcome;
    engine.isRepeatingNameWithParams(std::make_shared<ZRIsRepeatingNameInterfaceParams>(), outcome.completion(),
                                     outcome.error());
    ASSERT_TRUE(outcome.waitForEnd());
    const QJsonObject body = lastBody();
    EXPECT_FALSE(body.contains("city_code"));
    EXPECT_FALSE(body.contains("org_code"));
    for (const char* key : {"longitude", "latitude", "client_channel_type", "sign", "base_line"})
        EXPECT_TRUE(body.contains(QLatin1String(key))) << key;
    // isNull() is false for a missing key, which reads as undefined. This line therefore also
    // proves that "name" is sent, unlike the city fields, which are absent.
    EXPECT_TRUE(body.value("name").isNull());
    EXPECT_TRUE(signedWith(QString())); // a name without a value: no business string
}

TEST_F(ZRCivraSecondTermNetworkEngineTest, PersonInformationAndPointsAreSignedWithTheRecordAndMapped)
{
    auto info = std::make_shared<ZRGetPersonInfoInterfaceParams>();
    info->mobile = QStringLiteral("13800138000");
    Outcome infoOutcome;
    engine.getPerInfoWithParams(info, infoOutcome.completion(), infoOutcome.error());
    ASSERT_TRUE(infoOutcome.waitForEnd());
    ASSERT_EQ(infoOutcome.results.size(), 1);
    EXPECT_TRUE(signedWith(QStringLiteral("13800138000")));
    // value<ZRUserInfo>() gives a default-made record when the variant holds another type, so it
    // is the field checks below that would expose a wrong result type.
    const ZRUserInfo user = infoOutcome.results[0].returnObject.value<ZRUserInfo>();
    EXPECT_EQ(user.userName, QStringLiteral("江畔听风"));
    EXPECT_EQ(user.score.toInt(), 120);
    EXPECT_TRUE(user.iconUrl.startsWith(QStringLiteral("http://"))) << user.iconUrl.toStdString();

    // No user id: "(null)" is signed in its place and "user_id" goes out as null.
    auto points = std::make_shared<ZRGetPointsInterfaceParams>();
    points->mobile = QStringLiteral("13800138000");
    Outcome pointsOutcome;
    engine.getPointsWithParams(points, pointsOutcome.completion(), pointsOutcome.error());
    ASSERT_TRUE(pointsOutcome.waitForEnd());
    // arg() replaces both "%1" markers with the same text, giving mobile$imsi$imsi$(null). The
    // four parts keep their places even when the last has no value, so an unset user id cannot
    // shift the others.
    EXPECT_TRUE(signedWith(QStringLiteral("13800138000$%1$%1$(null)").arg(imsi())));
    EXPECT_TRUE(lastBody().contains("user_id") && lastBody().value("user_id").isNull());
    ASSERT_EQ(pointsOutcome.results.size(), 1);
    EXPECT_EQ(pointsOutcome.results[0].returnObject.value<ZRUserInfo>().score.toInt(), 260);
}

TEST_F(ZRCivraSecondTermNetworkEngineTest, PasswordChangeSendsOnlyEncipheredPasswordsAndNothingSecretIsLogged)
{
    QStringList console;
    // The message handler has to be a plain function pointer, so the lambda cannot capture the
    // local list and reaches it through this static pointer. It is assigned on a line of its own
    // because a static initialiser runs only once, while each run of the test has a new list.
    static QStringList* sink = nullptr;
    sink = &console;
    const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext&, const QString& message) { sink->append(message); });
    // Debug output of every category is switched on, so that messages usually filtered out are
    // captured and searched too.
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=true"));

    auto params = std::make_shared<ZRModifyPasswordInterfaceParams>();
    params->mobile = QStringLiteral("13800138000");
    params->theNewPassword = QStringLiteral("new-Secret+1");
    params->theOldPassword = QStringLiteral("old-Secret/2");
    params->operType = QStringLiteral("changepw");
    Outcome outcome;
    engine.modifyPasswordWithParams(params, outcome.completion(), outcome.error());
    ASSERT_TRUE(outcome.waitForEnd());

    // An empty rule string withdraws the debug override, and the earlier handler returns before
    // the captured text is examined.
    QLoggingCategory::setFilterRules(QString());
    qInstallMessageHandler(previous);

    ASSERT_EQ(outcome.results.size(), 1);
    EXPECT_FALSE(outcome.results[0].returnObject.isValid());
    // The engine writes the enciphered text back into the caller's record. After the call the
    // record no longer holds the plain passwords, and the fields of the body can be compared with
    // it directly.
    EXPECT_EQ(deciphered(params->theNewPassword), QStringLiteral("new-Secret+1"));
    EXPECT_EQ(deciphered(params->theOldPassword), QStringLiteral("old-Secret/2"));
    // Both characters can occur in Base64 text and have a meaning of their own in URLs. In the
    // percent-encoded field they may appear only as "%2B" and "%2F".
    EXPECT_FALSE(params->theNewPassword.contains(QLatin1Char('+'))
                 || params->theNewPassword.contains(QLatin1Char('/')));
    const QJsonObject body = lastBody();
    EXPECT_EQ(body.value("new_password").toString(), params->theNewPassword);
    EXPECT_EQ(body.value("old_password").toString(), params->theOldPassword);
    EXPECT_EQ(body.value("oper_type").toString(), QStringLiteral("changepw"));
    // Neither the passwords nor the operation type enter the business string, which is
    // mobile$imsi$imsi.
    EXPECT_TRUE(signedWith(QStringLiteral("13800138000$%1$%1").arg(imsi())));

    // Joined with line breaks, so the end of one message and the start of the next cannot together
    // look like one of the secrets.
    const QString all = console.join(QLatin1Char('\n'));
    // The enciphered forms and the signature are searched for as well as the plain passwords: none
    // of the five texts may reach the log.
    for (const QString& secret : {QStringLiteral("new-Secret+1"), QStringLiteral("old-Secret/2"),
                                  params->theNewPassword, params->theOldPassword, body.value("sign").toString()})
        EXPECT_FALSE(all.contains(secret)) << secret.toStdString();
}

TEST_F(ZRCivraSecondTermNetworkEngineTest, RegistrationSignsTheEncipheredCodeAndTextResultsComeFromTheirPlaces)
{
    auto registration = std::make_shared<ZRSimpleRegisterInterfaceParams>();
    registration->mobile = QStringLiteral("13900139000");
    registration->validate_code = QStringLiteral("482913");
    Outcome registered;
    engine.simpleRegisterParamWithParams(registration, registered.completion(), registered.error());
    ASSERT_TRUE(registered.waitForEnd());
    EXPECT_EQ(deciphered(registration->validate_code), QStringLiteral("482913"));
    EXPECT_EQ(lastBody().value("validate_code").toString(), registration->validate_code);
    // The code is signed in its enciphered form, so enciphering has to come before signing. The
    // two-argument arg() fills both markers in one pass, which keeps percent escapes inside the
    // code from being read as further markers.
    EXPECT_TRUE(signedWith(QStringLiteral("13900139000$%1$%1$%2").arg(imsi(), registration->validate_code)));
    ASSERT_EQ(registered.results.size(), 1);
    EXPECT_EQ(registered.results[0].returnObject.toString(), QStringLiteral("注册成功，初始密码已发送"));

    // The initial password completes with the answer's own "result_desc", not the one in "data".
    server.clearRoutes();
    // With the routes cleared, this is the only path that answers. The two descriptions differ so
    // that the result shows which of them was taken.
    server.route(
        QStringLiteral("/civra-api-client-other/civra/service/getDefaultSms"), [](const standin::HttpRequest&) {
            return HttpResponse::json(R"({"result_code":0,"result_desc":"outer","data":{"result_desc":"inner"}})");
        });
    Outcome initial;
    engine.initializationPasswordParamWithParams(std::make_shared<ZRInitializationPasswordInterfaceParams>(),
                                                 initial.completion(), initial.error());
    ASSERT_TRUE(initial.waitForEnd());
    ASSERT_EQ(initial.results.size(), 1);
    EXPECT_EQ(initial.results[0].returnObject.toString(), QStringLiteral("outer"));

    auto share = std::make_shared<ZRShareFriendInterfaceParams>();
    share->share_type = QStringLiteral("1");
    Outcome shared;
    server.clearRoutes();
    standin::SecondTermApiStandIn::install(server);
    engine.shareFriendParamWithParams(share, shared.completion(), shared.error());
    ASSERT_TRUE(shared.waitForEnd());
    ASSERT_EQ(shared.results.size(), 1);
    EXPECT_EQ(shared.results[0].returnObject.toString(), QStringLiteral("已向2位好友发送邀请短信"));
}

// The stand-in checks every signature over the request's own business string, as the server
// does: a request signed under another key, or over other values, is refused.
TEST_F(ZRCivraSecondTermNetworkEngineTest, TheStandInRefusesSignaturesThatDoNotCoverTheRequest)
{
    // This request has to succeed first. It shows that the record itself is acceptable, so the
    // later refusal can be put down to the changed key alone.
    auto share = std::make_shared<ZRShareFriendInterfaceParams>();
    share->invitor = QStringLiteral("13900000001");
    share->mobile = QStringLiteral("13900000001");
    share->share_type = QStringLiteral("1");
    share->beinvitor = QStringLiteral("13800000002");
    Outcome shared;
    engine.shareFriendParamWithParams(share, shared.completion(), shared.error());
    ASSERT_TRUE(shared.waitForEnd());
    // errors.value(0) yields a default-made error when the list is empty, where errors[0] would be
    // out of range.
    ASSERT_EQ(shared.results.size(), 1) << shared.errors.value(0).description.toStdString();
    // The parts are the IMSI, 13900000001, the share type 1 and 13800000002. The number held by
    // both "invitor" and "mobile" appears once.
    EXPECT_TRUE(signedWith(QStringLiteral("%1$13900000001$1$13800000002").arg(imsi())));

    // Only the signing key changes; the DES key is passed back as it was. The requests below are
    // therefore the same as valid ones except for their signature.
    platformtest::setSigningKeys(QStringLiteral("another-md5-key"), ZRAppConfig::shareInstance().DESKey());
    const auto person = std::make_shared<ZRGetPersonInfoInterfaceParams>();
    person->mobile = QStringLiteral("13900000001");
    using Request = std::function<void(Outcome&)>;
    const Request requests[] = {
        [&](Outcome& o) { engine.shareFriendParamWithParams(share, o.completion(), o.error()); },
        [&](Outcome& o) { engine.getPerInfoWithParams(person, o.completion(), o.error()); },
    };
    // Each request gets its own Outcome, so the count of one error belongs to that request and
    // does not add up over the loop.
    for (const Request& request : requests) {
        Outcome refused;
        request(refused);
        ASSERT_TRUE(refused.waitForEnd());
        ASSERT_EQ(refused.errors.size(), 1);
        EXPECT_EQ(refused.errors[0].description, QStringLiteral("签名校验失败"));
    }
}

TEST_F(ZRCivraSecondTermNetworkEngineTest, EveryAnswerEndsTheRequestOnce)
{
    // The description is compared only for cases that fail; successful ones leave it empty.
    struct Case {
        const char* name;
        HttpResponse answer;
        bool succeeds;
        QString description;
    };
    // Success needs a result code of 0, as a number or as the text "0". "ERR" guards against a
    // plain text-to-number conversion, which would turn it into 0 and so into success. A missing
    // code is a failure too, not a default of 0. Answers that are not JSON objects fail with the
    // engine's fixed description, as they have no "result_desc" to take it from.
    const QList<Case> cases = {
        {"zero", HttpResponse::json(R"({"result_code":0,"data":{"mobile":"1"}})"), true, {}},
        {"zero text", HttpResponse::json(R"({"result_code":"0"})"), true, {}},
        {"refused", HttpResponse::json(R"({"result_code":1,"result_desc":"用户不存在"})"), false,
         QStringLiteral("用户不存在")},
        {"text code", HttpResponse::json(R"({"result_code":"ERR","result_desc":"busy"})"), false,
         QStringLiteral("busy")},
        {"no code", HttpResponse::json(R"({"result_desc":"x","data":{}})"), false, QStringLiteral("x")},
        {"array", HttpResponse::json("[]"), false, GWNetworkEngine::NotADictionaryDescription},
        {"not json", HttpResponse::text("<html>"), false, GWNetworkEngine::NotADictionaryDescription},
    };
    for (const Case& c : cases) {
        server.clearRoutes();
        // The route handler keeps its own copy of the answer, so it does not depend on the loop's
        // reference.
        const HttpResponse answer = c.answer;
        server.route(QStringLiteral("/civra-api-client-major/civra/service/user/getPerInfo"),
                     [answer](const standin::HttpRequest&) { return answer; });
        Outcome outcome;
        engine.getPerInfoWithParams(std::make_shared<ZRGetPersonInfoInterfaceParams>(), outcome.completion(),
                                    outcome.error());
        ASSERT_TRUE(outcome.waitForEnd()) << c.name;
        // Together with the result count below, this rules out a request that reports both a
        // completion and an error.
        EXPECT_EQ(outcome.ends(), 1) << c.name;
        EXPECT_EQ(outcome.results.size(), c.succeeds ? 1 : 0) << c.name;
        if (!c.succeeds) {
            ASSERT_EQ(outcome.errors.size(), 1) << c.name;
            EXPECT_EQ(outcome.errors[0].domain, GWNetworkEngine::ErrorDomain) << c.name;
            EXPECT_EQ(outcome.errors[0].description, c.description) << c.name;
        }
    }

    server.clearRoutes();
    // The body is a readable JSON object without a code, which on its own would end in the
    // engine's error domain. A different domain shows that status 500 was reported as a transport
    // failure before the body was judged.
    server.route(QStringLiteral("/civra-api-client-major/civra/service/user/getPerInfo"),
                 [](const standin::HttpRequest&) { return HttpResponse::json("{}", 500); });
    Outcome transport;
    engine.getPerInfoWithParams(std::make_shared<ZRGetPersonInfoInterfaceParams>(), transport.completion(),
                                transport.error());
    ASSERT_TRUE(transport.waitForEnd());
    ASSERT_EQ(transport.errors.size(), 1);
    EXPECT_EQ(transport.ends(), 1);
    EXPECT_NE(transport.errors[0].domain, GWNetworkEngine::ErrorDomain);
}
