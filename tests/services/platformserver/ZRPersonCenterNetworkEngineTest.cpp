// The user-service requests of the person centre against the stand-in: the mobile they carry,
// one timestamp per request inside and outside the signature, their results and failures.
#include "SignedRequestFixture.h"

#include "base/ZRAppConfig.h"
#include "services/platformserver/ZRAppData.h"
#include "services/platformserver/ZRPersonCenterNetworkEngine.h"
#include "services/platformserver/ZRThirdPartyAccountLoginUserInfo.h"
#include "services/platformserver/ZRflowQueryInfo.h"
#include "tests/support/TestHelpers.h"
#include "tools/standin/SecondTermApiStandIn.h"

#include <gtest/gtest.h>

using platformtest::Outcome;
using standin::HttpResponse;

namespace {

using ZRPersonCenterNetworkEngineTest = SignedRequestFixture<ZRPersonCenterNetworkEngine>;

} // namespace

TEST_F(ZRPersonCenterNetworkEngineTest, RegisteredCheckOfALoggedOutUserCarriesTheNumberChecked)
{
    // Nobody is logged in, so the mobile in the body can only come from this record.
    auto params = std::make_shared<ZRIsRegisterMobileInterfaceParams>();
    params->mobile = QStringLiteral("13900139000");
    Outcome outcome;
    engine.isRegisterMobileWithParams(params, outcome.completion(), outcome.error());
    ASSERT_TRUE(outcome.waitForEnd());
    ASSERT_EQ(outcome.results.size(), 1);
    EXPECT_EQ(outcome.results[0].returnObject.toInt(), 1); // "data" as it is

    EXPECT_EQ(server.lastRequest().method, QByteArray("POST"));
    const QJsonObject body = lastBody();
    EXPECT_EQ(body.value("mobile").toString(), QStringLiteral("13900139000"));
    EXPECT_EQ(body.value("client_channel_type").toString(), QStringLiteral("quenlowen"));
    EXPECT_EQ(body.value("longitude").toString(), QStringLiteral("unknown"));
    EXPECT_EQ(body.value("latitude").toString(), QStringLiteral("unknown"));
    // Unlike the second-term account requests, these carry no menu base line.
    EXPECT_FALSE(body.contains("base_line"));
    EXPECT_FALSE(body.contains("city_code"));
    EXPECT_EQ(body.value("imsi").toString(), ZRAppConfig::shareInstance().IMSI());
    EXPECT_EQ(body.value("serviceType"), QJsonValue(QStringLiteral("")));
    // The number being checked is the whole business string.
    EXPECT_TRUE(signedWith(QStringLiteral("13900139000")));
}

TEST_F(ZRPersonCenterNetworkEngineTest, TheTimestampSentIsTheOneSignedAcrossASecondBoundary)
{
    // Every reading of the clock is a second later than the one before.
    auto ticks = std::make_shared<int>(0);
    // The counter is shared with the clock, which holds its own reference and so can be called for
    // as long as the engine keeps it. The post-increment makes the first reading the fixed time
    // itself, the second one second later, and so on.
    engine.setClock([ticks] { return platformtest::fixedNow().addSecs((*ticks)++); });
    Outcome outcome;
    engine.flowQueryWithParams(std::make_shared<ZRFlowQueryInterfaceParams>(), outcome.completion(), outcome.error());
    ASSERT_TRUE(outcome.waitForEnd());
    // One reading serves both the signature and the body. A second reading would leave the counter
    // at 2 and send a timestamp one second away from the signed one.
    EXPECT_EQ(*ticks, 1);
    EXPECT_TRUE(signedWith(QStringLiteral("unknown"))); // logged out: "unknown" signs the data-flow query
    EXPECT_EQ(lastBody().value("mobile").toString(), QStringLiteral("unknown"));

    ASSERT_EQ(outcome.results.size(), 1);
    const auto packages = outcome.results[0].returnObject.value<QList<ZRflowQueryInfo>>();
    // A variant of another type would convert to an empty list, so the size is asserted before the
    // entries are indexed.
    ASSERT_EQ(packages.size(), 2);
    EXPECT_EQ(packages[0].itemCode, QStringLiteral("国内手机上网流量MB"));
    EXPECT_EQ(packages[1].leave, QStringLiteral("480"));
}

TEST_F(ZRPersonCenterNetworkEngineTest, RecordFieldsDecideWhatIsSentAndSigned)
{
    // This number differs from the 13700137000 used further down, so each body shows whether its
    // mobile came from the current user or from the record.
    ZRAppData::shareInstance().userInfo->mobile = QStringLiteral("13800138000");

    // The record's own unset "mobile" replaces the common one.
    auto verify = std::make_shared<ZRVerifyCaptchaInterfaceParams>();
    verify->captcha = QStringLiteral("5821");
    Outcome verified;
    engine.verifyCaptchaWithParams(verify, verified.completion(), verified.error());
    ASSERT_TRUE(verified.waitForEnd());
    EXPECT_TRUE(lastBody().contains("mobile") && lastBody().value("mobile").isNull());
    // The unset mobile takes two forms: null in the JSON body, and the text "(null)" in the
    // signature, where it keeps the first place ahead of the captcha.
    EXPECT_TRUE(signedWith(QStringLiteral("(null)$5821")));

    auto save = std::make_shared<ZRThirdAccountSaveInterfaceParams>();
    save->landType = QStringLiteral("qq");
    save->relaKey = QStringLiteral("openid-77");
    save->mobile = QStringLiteral("13700137000");
    Outcome saved;
    engine.thirdAccountSaveWithParams(save, saved.completion(), saved.error());
    ASSERT_TRUE(saved.waitForEnd());
    // The record's "landType" travels under the name "type", while "relaKey" keeps its own.
    EXPECT_EQ(lastBody().value("type").toString(), QStringLiteral("qq"));
    EXPECT_EQ(lastBody().value("relaKey").toString(), QStringLiteral("openid-77"));
    // The business string is the record's mobile and land type; "relaKey" is sent but not part of
    // it.
    EXPECT_TRUE(signedWith(QStringLiteral("13700137000$qq")));
    ASSERT_EQ(saved.results.size(), 1);
    EXPECT_EQ(saved.results[0].returnObject.toInt(), 0); // the envelope's "result_code"

    // This record sets no mobile and does not replace the common field, unlike the captcha record
    // above, whose unset value did.
    auto firstUse = std::make_shared<ZRIsFirstUseThirdPartyLandInterfaceParams>();
    firstUse->landType = QStringLiteral("weibo");
    Outcome first;
    engine.isFirstUseThirdPartyLandWithParams(firstUse, first.completion(), first.error());
    ASSERT_TRUE(first.waitForEnd());
    EXPECT_EQ(lastBody().value("mobile").toString(), QStringLiteral("13800138000")); // the current user's
    EXPECT_TRUE(signedWith(QStringLiteral("weibo")));
    ASSERT_EQ(first.results.size(), 1);
    EXPECT_EQ(first.results[0].returnObject.value<ZRThirdPartyAccountLoginUserInfo>().is_first_login,
              QStringLiteral("true"));
}

TEST_F(ZRPersonCenterNetworkEngineTest, EveryAnswerEndsTheRequestOnce)
{
    // "result" is read only for cases that succeed and "description" only for those that fail.
    struct Case {
        const char* name;
        QByteArray answer;
        bool succeeds;
        QVariant result;
        QString description;
    };
    // The result is the result code as it arrived, not "data": the second case yields the text "0"
    // although "data" is 5. A code that is missing or not a number is a failure and never counts
    // as 0. Where the answer has no "result_desc", the error is still reported, with an empty
    // description.
    const QList<Case> cases = {
        {"zero", R"({"result_code":0})", true, 0, {}},
        {"zero text", R"({"result_code":"0","data":5})", true, QStringLiteral("0"), {}},
        {"refused", R"({"result_code":3,"result_desc":"验证码错误"})", false, {}, QStringLiteral("验证码错误")},
        {"text code", R"({"result_code":"fail","result_desc":"f"})", false, {}, QStringLiteral("f")},
        {"no code", R"({"data":1})", false, {}, QString()},
        // No answer-object test: an envelope without fields.
        {"array", "[1]", false, {}, QString()},
        {"not JSON", "<html>", false, {}, QString()},
    };
    for (const Case& c : cases) {
        server.clearRoutes();
        // Copied so that the route handler owns the bytes it returns.
        const QByteArray answer = c.answer;
        server.route(QStringLiteral("/civra-api-client-major/civra/service/user/sendCaptcha"),
                     [answer](const standin::HttpRequest&) { return HttpResponse::json(answer); });
        Outcome outcome;
        engine.sendCaptchaWithParams(std::make_shared<ZRBandingSendCaptchaInterfaceParams>(), outcome.completion(),
                                     outcome.error());
        ASSERT_TRUE(outcome.waitForEnd()) << c.name;
        // Checked before the branches, so that neither kind of case can end twice unnoticed.
        EXPECT_EQ(outcome.ends(), 1) << c.name;
        if (c.succeeds) {
            ASSERT_EQ(outcome.results.size(), 1) << c.name;
            EXPECT_EQ(outcome.results[0].returnObject, c.result) << c.name;
        } else {
            ASSERT_EQ(outcome.errors.size(), 1) << c.name;
            EXPECT_EQ(outcome.errors[0].domain, GWNetworkEngine::ErrorDomain) << c.name;
            EXPECT_EQ(outcome.errors[0].description, c.description) << c.name;
        }
    }

    // A data-flow answer whose "data" is not a list succeeds without an object.
    server.clearRoutes();
    // The empty object stands where a list of packages is expected. The result code alone decides
    // success, so callers have to be ready for a completion without a list.
    server.route(QStringLiteral("/civra-api-client-other/civra/service/flow/flowQuery"),
                 [](const standin::HttpRequest&) { return HttpResponse::json(R"({"result_code":0,"data":{}})"); });
    Outcome flow;
    engine.flowQueryWithParams(std::make_shared<ZRFlowQueryInterfaceParams>(), flow.completion(), flow.error());
    ASSERT_TRUE(flow.waitForEnd());
    ASSERT_EQ(flow.results.size(), 1);
    EXPECT_FALSE(flow.results[0].returnObject.isValid());

    // Without a host nothing can be sent: the call returns false and also reports an error. The
    // counts are read without waiting, so the error has to be delivered before the call returns,
    // and a caller must not treat the false as a second failure.
    ZRPersonCenterNetworkEngine noHost{QString(), 0};
    Outcome unsent;
    EXPECT_FALSE(noHost.flowQueryWithParams(std::make_shared<ZRFlowQueryInterfaceParams>(), unsent.completion(),
                                            unsent.error()));
    EXPECT_EQ(unsent.errors.size(), 1);
    EXPECT_EQ(unsent.ends(), 1);
}
