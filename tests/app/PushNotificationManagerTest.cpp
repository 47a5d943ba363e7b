/*
 * Points the shared push engine at a local HTTP server and checks what registering a device sends:
 * nothing without a token, otherwise the token with the user's mobile, or "unknown" when there is
 * no user. The manager, the engine and the user state are shared instances, so the test keeps the
 * engine's host and port and puts them back at the end, along with an empty user and token.
 */
#include "app/PushNotificationManager.h"
#include "services/platformserver/PushNotificationNetworkEngine.h"
#include "services/platformserver/ZRAppData.h"
#include "tests/support/TestHelpers.h"
#include "tools/standin/StandInApis.h"

#include <gtest/gtest.h>

TEST(PushNotificationManager, RegistersOnlyAStoredTokenWithTheUsersMobileOrUnknown)
{
    standin::HttpServer server;
    standin::StandInApis::installPlatform(server);
    ASSERT_TRUE(server.listen());
    PushNotificationNetworkEngine& engine = PushNotificationNetworkEngine::shareInstance();
    const QString savedHost = engine.hostName();
    const int savedPort = engine.portNumber();
    engine.setHostName(server.host());
    engine.setPortNumber(server.port());
    ZRAppData& state = ZRAppData::shareInstance();
    state.userInfo.reset();

    PushNotificationManager& manager = PushNotificationManager::shareInstance();
    manager.registerDeviceTokenToProvider();
    testsupport::processEvents();
    EXPECT_TRUE(server.requests().isEmpty()) << "no token: nothing is sent";

    // 32 bytes become 64 lower-case hex digits: 0x01 gives "01" with its leading zero, 0xAB gives
    // "ab" and the final 0xFF gives "ff".
    QByteArray token(32, '\0');
    token[0] = char(0x01);
    token[1] = char(0xAB);
    token[31] = char(0xFF);
    manager.saveDeviceToken(token);
    EXPECT_TRUE(manager.deviceToken().startsWith(QStringLiteral("01ab")));
    EXPECT_EQ(manager.deviceToken().size(), 64);
    EXPECT_TRUE(manager.deviceToken().endsWith(QStringLiteral("ff")));

    // Clearing the log first ties the request found to this call. The result is false when no
    // request arrives in time or when either query field differs.
    const auto registered = [&](const QString& mobile) {
        server.clearRequests();
        manager.registerDeviceTokenToProvider();
        if (!testsupport::waitUntil([&] { return !server.requests().isEmpty(); }))
            return false;
        const QUrlQuery query = server.lastRequest().query;
        return query.queryItemValue(QStringLiteral("mobile")) == mobile
            && query.queryItemValue(QStringLiteral("tokenNum")) == manager.deviceToken();
    };
    EXPECT_TRUE(registered(QStringLiteral("unknown")));
    ZRUserInfo user;
    user.mobile = QStringLiteral("13900000001");
    state.userInfo = user;
    EXPECT_TRUE(registered(QStringLiteral("13900000001")));

    state.userInfo.reset();
    manager.saveDeviceToken({});
    engine.setHostName(savedHost);
    engine.setPortNumber(savedPort);
}
