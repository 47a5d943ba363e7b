/*
 * Signs in through the shared service against a local HTTP server and checks the response given to
 * the callback. A confirmed alert leads to a request whose answer supplies the user id; a
 * cancelled or deleted alert, or a refused address, gives its own code without a request. The
 * service keeps its address between tests, so each test sets one and TearDown clears it.
 */
#include "platform/SocialLoginService.h"
#include "platform/AlertView.h"
#include "platform/Application.h"
#include "platform/Button.h"
#include "platform/Window.h"
#include "tests/support/TestHelpers.h"
#include "tools/standin/HttpServer.h"

#include <gtest/gtest.h>

using platform::SocialLoginService;

namespace {

class SocialLoginServiceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        server.route(QByteArray("GET"), QStringLiteral("/signin"), [](const standin::HttpRequest& request) {
            const QString network = request.query.queryItemValue(QStringLiteral("network"));
            if (network == QStringLiteral("qq"))
                return standin::HttpResponse::json(R"({"usid":"qq-2001","accessToken":"token-must-stay-secret"})");
            return standin::HttpResponse::json(R"({"error":"unknown network"})");
        });
        // A fatal failure in SetUp makes the test body be skipped, so no test runs without the
        // server whose address it needs.
        ASSERT_TRUE(server.listen());
        window.makeKeyAndVisible();
    }
    void TearDown() override
    {
        service().setSignInAddress({});
        platform::Application::shared().setKeyWindow(nullptr);
    }
    static SocialLoginService& service() { return SocialLoginService::shared(); }

    // Starts a sign-in and answers its alert with the button at index (none: no alert expected).
    QList<SocialLoginService::Response> signIn(const QString& network, int button)
    {
        // The callback holds this local by reference, so the function waits for the answer before
        // it returns.
        QList<SocialLoginService::Response> responses;
        service().loginWithNetwork(network, &window, [&](const SocialLoginService::Response& r) { responses << r; });
        // Index 0 cancels and 1 confirms; with -1 the alert is not looked for.
        if (button >= 0) {
            auto* alert = window.findChild<platform::AlertView*>();
            // ASSERT_NE cannot be used, as it returns no value from a function that must return a
            // list; hence the separate check for null.
            EXPECT_NE(alert, nullptr);
            if (!alert)
                return responses;
            // The question is checked for qq only; any other network makes the right side true.
            EXPECT_TRUE(testsupport::labelTexts(alert).contains(QStringLiteral("使用QQ账号登录？")) || network != "qq");
            alert->buttonAtIndex(button)->click();
        }
        EXPECT_TRUE(testsupport::waitUntil([&] { return !responses.isEmpty(); }));
        // Runs the loop a little longer so that a second, unwanted response would be counted by
        // the caller.
        testsupport::runEventLoop(20);
        return responses;
    }

    standin::HttpServer server;
    platform::Window window;
};

} // namespace

TEST_F(SocialLoginServiceTest, ConfirmedSignInGivesTheNetworkUserIdAndNeverLogsTheToken)
{
    service().setSignInAddress(QUrl(server.baseUrl().toString() + QStringLiteral("/signin")));
    QList<SocialLoginService::Response> responses;
    const QStringList console = testsupport::consoleDuring([&] { responses = signIn(QStringLiteral("qq"), 1); });
    ASSERT_EQ(responses.size(), 1);
    EXPECT_EQ(responses[0].responseCode, 200);
    EXPECT_EQ(responses[0].usid, QStringLiteral("qq-2001"));
    EXPECT_EQ(server.lastRequest().query.queryItemValue(QStringLiteral("network")), QStringLiteral("qq"));
    // The server's answer did contain the token, so its absence from the console shows the service
    // kept it out.
    for (const QString& line : console)
        EXPECT_FALSE(line.contains(QStringLiteral("token-must-stay-secret"))) << line.toStdString();
}

TEST_F(SocialLoginServiceTest, CancelNoAddressOrNoAccountGiveAnotherCode)
{
    // No address (also one that is not http): no alert, no request.
    service().setSignInAddress(QUrl(QStringLiteral("file:///etc/passwd")));
    // A refused address is not stored: the getter gives an empty one.
    EXPECT_TRUE(service().signInAddress().isEmpty());
    QList<SocialLoginService::Response> responses = signIn(QStringLiteral("qq"), -1);
    ASSERT_EQ(responses.size(), 1);
    EXPECT_EQ(responses[0].responseCode, SocialLoginService::NotAvailableCode);
    EXPECT_TRUE(server.requests().isEmpty());

    service().setSignInAddress(QUrl(server.baseUrl().toString() + QStringLiteral("/signin")));
    responses = signIn(QStringLiteral("qq"), 0);
    ASSERT_EQ(responses.size(), 1);
    EXPECT_EQ(responses[0].responseCode, SocialLoginService::CancelledCode);
    EXPECT_TRUE(server.requests().isEmpty());

    // An alert that goes without an answer cancels.
    responses.clear();
    // Calls the service directly, because signIn would press a button.
    service().loginWithNetwork(QStringLiteral("qq"), &window,
                               [&](const SocialLoginService::Response& r) { responses << r; });
    // The callback has to run during this delete, as the count is read without waiting.
    delete window.findChild<platform::AlertView*>();
    ASSERT_EQ(responses.size(), 1);
    EXPECT_EQ(responses[0].responseCode, SocialLoginService::CancelledCode);

    // Confirmed, but the server answers this network with an error body, so there is no user id.
    responses = signIn(SocialLoginService::MicroblogNetwork, 1);
    ASSERT_EQ(responses.size(), 1);
    EXPECT_NE(responses[0].responseCode, 200);
    EXPECT_TRUE(responses[0].usid.isEmpty());
}
