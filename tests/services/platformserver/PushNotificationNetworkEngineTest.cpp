// The device-token registration against the stand-in platform server.
#include "PlatformTestSupport.h"

#include "base/ZRAppConfig.h"
#include "services/platformserver/PushNotificationNetworkEngine.h"
#include "services/platformserver/ZRAppData.h"
#include "services/platformserver/ZRCivraSecondTermInterfaceResponseData.h"
#include "tests/support/RefusingPort.h"
#include "tools/standin/StandInApis.h"

#include <gtest/gtest.h>

using platformtest::Outcome;
using standin::HttpResponse;

namespace {

// The token and the telephone number are the only fields a caller supplies here; they leave as
// tokenNum and mobile, and the engine adds the other query items itself.
std::shared_ptr<PushNotificationDeviceTokenParams> tokenRecord()
{
    auto record = std::make_shared<PushNotificationDeviceTokenParams>();
    record->deviceToken = QString(64, QLatin1Char('a'));
    record->telephone = QStringLiteral("13800000000");
    return record;
}

// The engine is built with port 0 because the real port is known only once the server listens, so
// SetUp must call listen() before setPortNumber(). The server is declared first and is therefore
// destroyed after the engine that talks to it.
class PushNotificationNetworkEngineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        platformtest::resetClientState();
        standin::StandInApis::installPlatform(server);
        ASSERT_TRUE(server.listen());
        engine.setPortNumber(server.port());
    }
    void TearDown() override { platformtest::resetClientState(); }

    standin::HttpServer server;
    PushNotificationNetworkEngine engine{QStringLiteral("127.0.0.1"), 0};
};

} // namespace

TEST_F(PushNotificationNetworkEngineTest, SendsTheCommonFieldsAndTheRecordAsAQuery)
{
    // resetClientState() leaves no city, so a code is set here to show that the engine reads it
    // from the shared app data when it builds the query.
    ZRAppData::shareInstance().currentCityInfo.cityCode = QStringLiteral("990200");
    // Both handlers keep the address of this object, so it must stay in place until the request
    // has ended.
    Outcome outcome;
    EXPECT_TRUE(engine.registerDeviceTokenWithArguments(tokenRecord(), outcome.completion(), outcome.error()));
    ASSERT_TRUE(outcome.waitForEnd());
    ASSERT_EQ(outcome.results.size(), 1) << outcome.errors.value(0).description.toStdString();
    // A successful registration carries no object; the call of the completion handler is the whole
    // answer.
    EXPECT_FALSE(outcome.results[0].returnObject.isValid());

    const standin::HttpRequest sent = server.lastRequest();
    EXPECT_EQ(sent.method, QByteArray("GET"));
    EXPECT_EQ(sent.path, PushNotificationNetworkEngine::RegisterTokenPath);
    const ZRAppConfig& config = ZRAppConfig::shareInstance();
    // The channel ID is expected under two keys, clientChannelType and distributionChannel. Values
    // come from the configuration where it supplies them, so the test does not depend on what the
    // configuration file holds.
    const QList<std::pair<QString, QString>> expected = {
        {"tokenNum", QString(64, QLatin1Char('a'))},
        {"mobile", "13800000000"},
        {"clientVerType", config.clientType()},
        {"clientVerNum", config.updateVersionCode()},
        {"clientChannelType", config.channelID()},
        {"distributionChannel", config.channelID()},
        {"osType", "2"},
        {"imsi", config.IMSI()},
        {"cityCode", "990200"},
    };
    for (const auto& [key, value] : expected)
        EXPECT_EQ(sent.query.queryItemValue(key, QUrl::FullyDecoded), value) << key.toStdString();
    // Comparing the number of items catches an additional or repeated field, which the lookups by
    // key above would not notice.
    EXPECT_EQ(sent.query.queryItems().size(), expected.size());
}

TEST_F(PushNotificationNetworkEngineTest, EnvelopeAndTransportFailuresReachTheErrorHandler)
{
    // The code may be text or a number: "0" succeeds and 3 fails with the server's own message.
    // Valid JSON that is not an object, such as [1,2], ends with the same error as an object
    // without responseCode.
    const struct {
        const char* answer;
        const char* error; // nullptr: success
    } cases[] = {
        {R"({"responseCode":"0","msgDetailInfo":""})", nullptr},
        {R"({"responseCode":3,"msgDetailInfo":"令牌无效"})", "令牌无效"},
        {R"({"msgDetailInfo":"x"})", "平台返回接口格式错误，不包含responseCode字段"},
        {R"([1,2])", "平台返回接口格式错误，不包含responseCode字段"},
    };
    for (const auto& c : cases) {
        // Each case sets the answer for the same path again. The handler refers to the loop's own
        // case, which works because the request is waited for within the same pass.
        server.route(QByteArray("GET"), PushNotificationNetworkEngine::RegisterTokenPath,
                     [&c](const standin::HttpRequest&) { return HttpResponse::json(c.answer); });
        Outcome outcome;
        engine.registerDeviceTokenWithArguments(tokenRecord(), outcome.completion(), outcome.error());
        ASSERT_TRUE(outcome.waitForEnd()) << c.answer;
        // Exactly one end is required, so a failure that called both handlers, or one handler
        // twice, would be noticed.
        EXPECT_EQ(outcome.ends(), 1) << c.answer;
        if (c.error) {
            ASSERT_EQ(outcome.errors.size(), 1) << c.answer;
            EXPECT_EQ(outcome.errors[0].domain, GWNetworkEngine::ErrorDomain);
            EXPECT_EQ(outcome.errors[0].description, QString::fromUtf8(c.error));
        } else {
            EXPECT_EQ(outcome.results.size(), 1) << c.answer;
        }
    }

    // A refused connection passes the transport's own error.
    testsupport::RefusingPort closed;
    engine.setPortNumber(closed.port());
    Outcome outcome;
    engine.registerDeviceTokenWithArguments(tokenRecord(), outcome.completion(), outcome.error());
    ASSERT_TRUE(outcome.waitForEnd());
    ASSERT_EQ(outcome.errors.size(), 1);
    // The domain tells the two kinds of failure apart: the engine's own for an answer it rejects,
    // another one when no answer came at all.
    EXPECT_NE(outcome.errors[0].domain, GWNetworkEngine::ErrorDomain);
}
