/*
 * Sends requests through the engine to local servers and checks the query that goes out and the
 * handler call that comes back. A test fills a parameter record, passes done() and failed() with
 * it, waits through expectSuccess() or finish(), and only then reads the last request or the
 * shared outcome. The envelope cases run as a parameterised test with a server of their own that
 * returns a prepared body. The last two tests call static functions and need no exchange.
 */
#include "services/platformserver/ZRCivraFirstTermNetworkEngine.h"

#include "base/QNHash.h"
#include "base/TripleDESCipher.h"
#include "services/platformserver/ZRAppNetworkEngine.h"
#include "services/platformserver/ZRProvinceInfo.h"
#include "tests/services/platformserver/ServiceTypeFixture.h"
#include "tests/support/RefusingPort.h"

#include <QNetworkReply>
#include <QRegularExpression>

namespace {

using Engine = ZRCivraFirstTermNetworkEngine;

class ZRCivraFirstTermNetworkEngineTest : public ServiceTypeFixture {};

// Each envelope, or failure of the exchange, and what the caller gets.
struct EnvelopeCase {
    // It becomes part of the test's name, so it must be unique and hold nothing but letters,
    // digits and underscores.
    const char* name;
    int httpStatus;
    QByteArray body;
    bool success;
    QString description; // of the error; unused on success
};

// TEST_P needs a fixture that also derives from WithParamInterface, so the envelope cases have
// their own class beside the one used with TEST_F.
class ServiceTypeEnvelopeTest : public ServiceTypeFixture, public ::testing::WithParamInterface<EnvelopeCase> {};

} // namespace

// The record's values differ from the common ones, so the query shows which side won. The 13 pairs
// are the eight common fields sent without a city, then city_code and org_code, then serviceType,
// os_tpe and product_version from the record. Shared keys such as province must not add a second
// pair.
TEST_F(ZRCivraFirstTermNetworkEngineTest, CommonFieldsComeFirstAndTheRecordWinsOnSharedKeys)
{
    const ZRAppConfig& config = ZRAppConfig::shareInstance();
    auto params = std::make_shared<ZRMainMessageInterfaceParams>();
    params->setServiceType(QStringLiteral("1007"));
    params->os_tpe = QStringLiteral("3");
    params->city_code = QStringLiteral("999999");
    params->province = QStringLiteral("99");
    params->baseLine = QStringLiteral("7");
    params->client_type = QStringLiteral("6");
    params->imsi = QStringLiteral("record-imsi");
    params->product_version = QStringLiteral("6");
    engine->mainMessageParamWithParams(params, done(), failed());
    expectSuccess();

    EXPECT_EQ(lastRequest().path, QStringLiteral("/exter.shtml"));
    EXPECT_EQ(field(QStringLiteral("serviceType")), QStringLiteral("1007"));
    // os_tpe and os_type are separate keys: the record's 3 goes out under the first and leaves the
    // common 2 under the second.
    EXPECT_EQ(field(QStringLiteral("os_tpe")), QStringLiteral("3"));
    EXPECT_EQ(field(QStringLiteral("os_type")), QStringLiteral("2"));
    EXPECT_EQ(field(QStringLiteral("osType")), QStringLiteral("2"));
    EXPECT_EQ(field(QStringLiteral("city_code")), QStringLiteral("999999"));
    // The record has replaced city_code but sets no org_code, so that one keeps the common value,
    // and the two codes differ in the same request.
    EXPECT_EQ(field(QStringLiteral("org_code")), QStringLiteral("990100"));
    EXPECT_EQ(field(QStringLiteral("province")), QStringLiteral("99"));
    EXPECT_EQ(field(QStringLiteral("baseLine")), QStringLiteral("7"));
    EXPECT_EQ(field(QStringLiteral("client_type")), QStringLiteral("6"));
    EXPECT_EQ(field(QStringLiteral("imsi")), QStringLiteral("record-imsi"));
    EXPECT_EQ(field(QStringLiteral("client_version")), config.updateVersionCode());
    EXPECT_EQ(field(QStringLiteral("channelType")), config.channelID());
    // Every key once; the record's unset "adv_busiType" is left out.
    EXPECT_EQ(queryPairs().size(), 13);
    EXPECT_FALSE(hasField(QStringLiteral("adv_busiType")));
}

TEST_F(ZRCivraFirstTermNetworkEngineTest, WithoutACityTheCityCodesAreLeftOutAndTheRestIsSent)
{
    ZRAppData::shareInstance().currentCityInfo = ZRCityInfo();
    // A null record is accepted and gives the common fields alone, without sending a request.
    const QJsonObject common = engine->commonParamsWithInterfaceParams(nullptr);
    EXPECT_FALSE(common.contains(QStringLiteral("city_code")));
    EXPECT_FALSE(common.contains(QStringLiteral("org_code")));
    const QStringList keys = common.keys();
    // The whole set is compared, so an unexpected extra key fails as well as a missing one.
    EXPECT_EQ(QSet<QString>(keys.begin(), keys.end()),
              (QSet<QString>{"imsi", "client_type", "os_type", "osType", "baseLine", "client_version", "province",
                             "channelType"}));
}

TEST_F(ZRCivraFirstTermNetworkEngineTest, CodeInThePathComesFirstWithOneQuestionMark)
{
    auto params = std::make_shared<ZRRecentPhotosInterfaceParams>();
    params->currentPage = QStringLiteral("1");
    engine->recentPhotosWithParams(params, done(), failed());
    expectSuccess();

    // The encoded form is searched because a second question mark, added when the query is joined
    // to a path that already has one, would show there.
    const QByteArray raw = lastRequest().url.toEncoded();
    EXPECT_EQ(raw.count('?'), 1);
    EXPECT_TRUE(lastRequest().url.query().startsWith(QStringLiteral("serviceType=2001&"))) << raw.constData();
    // The record's own unset code follows as an empty pair.
    QStringList codes;
    // The key occurs twice, and a lookup by key would give a single value, so the pairs are walked
    // in order to collect both.
    for (const auto& [key, value] : queryPairs()) {
        if (key == QLatin1String("serviceType"))
            codes.append(value);
    }
    EXPECT_EQ(codes, (QStringList{"2001", ""}));
}

TEST_F(ZRCivraFirstTermNetworkEngineTest, CityListCarriesItsFixedBaseLineBeforeTheConfiguredOne)
{
    engine->cityInfoCompletionHandler(done(), failed());
    expectSuccess();

    const QList<QPair<QString, QString>> pairs = queryPairs();
    // Positions matter here because baseLine is sent twice; the size check guards the two at()
    // calls.
    ASSERT_GE(pairs.size(), 2);
    EXPECT_EQ(pairs.at(0), qMakePair(QStringLiteral("serviceType"), QStringLiteral("1011")));
    EXPECT_EQ(pairs.at(1), qMakePair(QStringLiteral("baseLine"), QStringLiteral("400")));
    // The first two pairs are skipped so that the fixed baseLine cannot stand in for the
    // configured one, even if both were 400.
    EXPECT_TRUE(
        pairs.mid(2).contains(qMakePair(QStringLiteral("baseLine"), ZRAppConfig::shareInstance().menuBaseLine())));

    const auto provinces = outcome->result.returnObject.value<QList<ZRProvinceInfo>>();
    ASSERT_EQ(provinces.size(), 5);
    EXPECT_EQ(provinces.at(0).provinceName, QStringLiteral("澄州"));
    ASSERT_EQ(provinces.at(0).cityList.size(), 2);
    EXPECT_EQ(provinces.at(0).cityList.at(1).cityCode, QStringLiteral("990400"));
    EXPECT_FALSE(outcome->result.isCached);
}

TEST_P(ServiceTypeEnvelopeTest, EndsInExactlyOneHandlerCall)
{
    const EnvelopeCase& c = GetParam();
    // Each case gets its own server and engine, because the answer differs from the fixture's. The
    // server is declared first and so outlives the engine that talks to it. The handler captures a
    // copy of the case.
    standin::HttpServer plain;
    plain.route(QStringLiteral("/exter.shtml"),
                [c](const standin::HttpRequest&) { return standin::HttpResponse::json(c.body, c.httpStatus); });
    ASSERT_TRUE(plain.listen());
    Engine local(plain.host(), plain.port());
    auto params = std::make_shared<ZRSuggestInterfaceParams>();
    local.suggestWithParams(params, done(), failed());

    finish();
    if (c.success) {
        EXPECT_EQ(outcome->completions, 1) << outcome->error.description.toStdString();
        EXPECT_EQ(outcome->result.returnObject.toString(), QStringLiteral("ok"));
    } else if (c.httpStatus != 200) {
        // An HTTP failure is reported under the operation's own error domain, whatever the body
        // says: the 500 case carries a valid success envelope and must still end as an error.
        ASSERT_EQ(outcome->errors, 1);
        EXPECT_EQ(outcome->error.domain, platform::HttpOperation::ErrorDomain);
    } else {
        expectError(c.description);
    }
}

// A null status counts as missing and gets the same description, while a refusal without "desc"
// gives an empty one. The array case wraps a valid success envelope, yet fails because the top
// level must be an object.
INSTANTIATE_TEST_SUITE_P(
    Answers, ServiceTypeEnvelopeTest,
    ::testing::Values(
        EnvelopeCase{"NumberZero", 200, R"({"status":0,"desc":"ok"})", true, {}},
        EnvelopeCase{"TextZero", 200, R"({"status":"0","desc":"ok"})", true, {}},
        EnvelopeCase{"Refused", 200, R"({"status":1,"desc":"x"})", false, QStringLiteral("x")},
        EnvelopeCase{"RefusedAsText", 200, R"({"status":"7","desc":"x"})", false, QStringLiteral("x")},
        // A text that is no number is a refusal, not a success.
        EnvelopeCase{"TextNotANumber", 200, R"({"status":"busy","desc":"x"})", false, QStringLiteral("x")},
        EnvelopeCase{"NoStatus", 200, R"({"desc":"x"})", false, Engine::MissingStatusDescription},
        EnvelopeCase{"NullStatus", 200, R"({"status":null,"desc":"x"})", false, Engine::MissingStatusDescription},
        EnvelopeCase{"RefusedWithoutDesc", 200, R"({"status":2})", false, QString()},
        EnvelopeCase{"Array", 200, R"([{"status":0}])", false, GWNetworkEngine::NotADictionaryDescription},
        EnvelopeCase{"NotJson", 200, "<html>busy</html>", false, GWNetworkEngine::NotADictionaryDescription},
        EnvelopeCase{"ServerError", 500, R"({"status":0,"desc":"ok"})", false, {}}),
    [](const ::testing::TestParamInfo<EnvelopeCase>& info) { return std::string(info.param.name); });

TEST_F(ZRCivraFirstTermNetworkEngineTest, ConnectionRefusedAndNoHostGoToTheErrorHandler)
{
    testsupport::RefusingPort closed;
    Engine refused(QStringLiteral("127.0.0.1"), closed.port());
    refused.photoPraiseWithParams(std::make_shared<ZRPhotoPraiseInterfaceParams>(), done(), failed());
    finish();
    ASSERT_EQ(outcome->errors, 1);
    EXPECT_EQ(outcome->error.domain, platform::HttpOperation::ErrorDomain);
    EXPECT_EQ(outcome->error.code, int(QNetworkReply::ConnectionRefusedError));

    // The direct-path road too.
    outcome = std::make_shared<Outcome>();
    refused.loginWithParams(std::make_shared<ZRLoginInterfaceParams>(), done(), failed());
    finish();
    EXPECT_EQ(outcome->error.code, int(QNetworkReply::ConnectionRefusedError));

    // A new Outcome starts the counts again, so the single error expected below cannot be left
    // over from the refused login.
    outcome = std::make_shared<Outcome>();
    Engine nowhere(QString(), 0);
    // Without a host there is no operation to return, hence the null result. The error handler has
    // already run by then, which is why no finish() comes before the checks.
    EXPECT_TRUE(nowhere.userSighWithParams(std::make_shared<ZRUserSignInterfaceParams>(), done(), failed()).isNull());
    EXPECT_EQ(outcome->errors, 1);
    EXPECT_EQ(outcome->error.description, GWNetworkEngine::NoHostDescription);
}

TEST_F(ZRCivraFirstTermNetworkEngineTest, ShareSignatureDecryptsToItsTimestampAndDigest)
{
    const ZRAppConfig& config = ZRAppConfig::shareInstance();
    const QString time = Engine::getCurrentTime();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{13}$")).match(time).hasMatch()) << time.toStdString();

    const QString sign = Engine::getSign();
    // These base64 characters have a meaning of their own in a query, so the signature must come
    // already percent-encoded. It has to be decoded again before decryption.
    EXPECT_FALSE(sign.contains(QRegularExpression(QStringLiteral("[+/=]"))));
    const QString plain = TripleDESCipher::TripleDES(QUrl::fromPercentEncoding(sign.toLatin1()),
                                                     TripleDESCipher::Decrypt, config.DESKey());
    const QStringList parts = plain.split(QLatin1Char('$'));
    ASSERT_EQ(parts.size(), 2) << plain.toStdString();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{13}$")).match(parts.at(0)).hasMatch());
    // The plain text is the time, a dollar sign, then the MD5 of key, dollar sign and that same
    // time. The digest is rebuilt from the time inside the signature and not from the one fetched
    // above, since two calls may give different times.
    EXPECT_EQ(parts.at(1), QNHash::md5String(config.MD5Key() + QLatin1Char('$') + parts.at(0)));
}

TEST_F(ZRCivraFirstTermNetworkEngineTest, ScreenResolutionIsInPixels)
{
    // Width comes first and both sides are multiplied by the scale: 320 x 2 = 640 and 480 x 2 =
    // 960. A scale of 1 leaves the size as it is.
    EXPECT_EQ(Engine::screenResolution(QSize(320, 480), 2.0f), QStringLiteral("640*960"));
    EXPECT_EQ(Engine::screenResolution(QSize(375, 667), 1.0f), QStringLiteral("375*667"));
}
