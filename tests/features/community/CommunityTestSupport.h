#pragma once

// What the community and comment tests share: the station stand-in on loopback with its community
// reports and comment store, the station tool pointed at it (a network that is up), a key window
// with a navigation controller, a manual clock that drives timers and Qt's animations, the HUD
// texts shown and the forms the station received.
#include "base/ZRAppConfig.h"
#include "platform/Application.h"
#include "platform/Clock.h"
#include "platform/CredentialStore.h"
#include "platform/ManualClock.h"
#include "platform/NavigationController.h"
#include "platform/NetworkStatusMonitor.h"
#include "platform/ProgressHUD.h"
#include "platform/Screen.h"
#include "platform/UserDefaults.h"
#include "platform/Window.h"
#include "services/platformserver/ZRAppData.h"
#include "services/station/QNHttpTool.h"
#include "tests/features/FeatureStandIn.h"
#include "tests/support/ManualAnimationDriver.h"
#include "tests/support/TestHelpers.h"
#include "tools/standin/CommunityApiStandIn.h"
#include "tools/standin/HttpServer.h"
#include "tools/standin/StationApiStandIn.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QMap>

namespace communitytest {

using Form = QMap<QString, QString>;

inline Form formOf(const standin::HttpRequest& request)
{
    Form fields;
    for (const auto& [key, value] : request.form().queryItems(QUrl::FullyDecoded))
        fields.insert(key, value);
    return fields;
}

// The station with the sample community reports and an empty comment store for the other kinds.
class Station {
public:
    Station()
    {
        keys = standin::StationApiStandIn::sampleKeys();
        station = standin::StationApiStandIn::install(server, keys);
        community = standin::CommunityApiStandIn::install(server, *station);
        EXPECT_TRUE(server.listen());
        platform::CredentialStore& store = platform::CredentialStore::shared();
        ZRAppConfig::shareInstance();
        store.setSecret(ZRAppConfig::StationHostSecret, server.host());
        store.setSecret(ZRAppConfig::StationSignSecretSecret, keys.secret);
        store.setSecret(ZRAppConfig::StationCaptchaSecret, keys.captcha);
        store.setSecret(ZRAppConfig::StationPlaceholderPasswordSecret, keys.passwords.value(QStringLiteral("－1")));
        QNHttpTool::setStationPort(server.port());
        setNetwork(QStringLiteral("wifi"));
        logOut();
    }
    ~Station()
    {
        QNHttpTool::setStationPort(0);
        platform::UserDefaults::standardUserDefaults().removeObjectForKey(
            platform::NetworkStatusMonitor::ForcedStatusSetting);
        logOut();
    }

    // The network the device is on: "none", "cellular" or "wifi".
    static void setNetwork(const QString& status)
    {
        platform::UserDefaults::standardUserDefaults().setObject(status,
                                                                 platform::NetworkStatusMonitor::ForcedStatusSetting);
    }

    // The sample account 7001 (password 123456), which the station knows.
    static void logIn(qint64 userId = 7001, const QString& password = QStringLiteral("123456"))
    {
        ZRAppData& data = ZRAppData::shareInstance();
        ZRUserInfo user;
        user.userId = userId;
        user.userName = QStringLiteral("晨跑的人");
        user.mobile = QStringLiteral("13900000001");
        user.iconUrl = QStringLiteral("http://127.0.0.1:1/avatar.png");
        user.password = password;
        data.setUserInfo(user);
        data.isLogin = true;
    }
    static void logOut() { featuretest::logOut(); }

    QList<standin::HttpRequest> requestsTo(const QString& modulePath) const
    {
        return server.requestsTo(QStringLiteral("/api/") + modulePath + QStringLiteral(".json"));
    }
    // Waits until the station has received count requests for the module path.
    bool waitForRequests(const QString& modulePath, int count) const
    {
        return testsupport::waitUntil([&] { return requestsTo(modulePath).size() >= count; });
    }
    Form lastForm(const QString& modulePath) const
    {
        const QList<standin::HttpRequest> list = requestsTo(modulePath);
        return list.isEmpty() ? Form() : formOf(list.last());
    }
    // Answers the module path with this body from now on.
    void answer(const QString& modulePath, const QByteArray& body)
    {
        station->action(modulePath,
                        [body](const standin::StationApiStandIn::Call&) { return standin::HttpResponse::json(body); });
    }

    standin::HttpServer server;
    standin::StationApiStandIn::Keys keys;
    standin::StationApiStandIn* station = nullptr;
    standin::CommunityApiStandIn* community = nullptr;
};

// The screen width for one test.
class ScreenWidth {
public:
    explicit ScreenWidth(int width)
    {
        qputenv("CITYMEDIA_SCREEN_SIZE",
                QByteArray::number(width) + "x" + QByteArray::number(width == 320 ? 568 : 667));
    }
    ~ScreenWidth() { qunsetenv("CITYMEDIA_SCREEN_SIZE"); }
};

// A page test: the station, the window, the manual clock and animations on it.
class PageTest : public ::testing::Test {
protected:
    void SetUp() override { platform::Clock::setCurrent(&clock); }
    void TearDown() override
    {
        testsupport::processEvents();
        platform::Clock::setCurrent(nullptr);
    }

    // Moves the clock (and the animations) on.
    void advance(qint64 ms)
    {
        animations.advance(ms);
        testsupport::processEvents();
    }
    // The texts of the HUDs over the window now.
    QStringList huds() const
    {
        QStringList texts;
        for (const platform::ProgressHUD* hud : window.window.findChildren<platform::ProgressHUD*>())
            if (hud->isShowing())
                texts << hud->labelText();
        return texts;
    }
    bool waitForHud(const QString& text)
    {
        return testsupport::waitUntil([&] {
            animations.advance(20);
            return huds().contains(text);
        });
    }

    platform::ManualClock clock;
    testsupport::ManualAnimationDriver animations{clock};
    Station station;
    featuretest::NavigationWindow window;
};

} // namespace communitytest
