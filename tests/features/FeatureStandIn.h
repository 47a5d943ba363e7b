#pragma once

// What the page tests of the features share: the stand-in platform and violation servers on
// loopback with every shared platform engine pointed at them, a logged-out user, a key window
// holding a navigation controller, and the tips a page shows.
#include "base/GWTipLabel.h"
#include "base/ZRAppConfig.h"
#include "platform/Application.h"
#include "platform/CredentialStore.h"
#include "platform/ManualClock.h"
#include "platform/MapManager.h"
#include "platform/NavigationController.h"
#include "platform/Window.h"
#include "services/platformserver/ZRAppData.h"
#include "services/platformserver/ZRCivraAPeriodNetworkEngine.h"
#include "services/platformserver/ZRCivraFirstTermNetworkEngine.h"
#include "services/platformserver/ZRCivraSecondTermNetworkEngine.h"
#include "services/platformserver/ZRMainViewNetworkEngine.h"
#include "services/platformserver/ZRNewsNetworkEngine.h"
#include "services/platformserver/ZRPersonCenterNetworkEngine.h"
#include "services/platformserver/ZRRoadConditionBroadcastNetworkEngine.h"
#include "tests/support/TestHelpers.h"
#include "tools/standin/HttpServer.h"
#include "tools/standin/PlatformSignatureVerifier.h"
#include "tools/standin/SecondTermApiStandIn.h"
#include "tools/standin/StandInApis.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace featuretest {

// A logged-out user without collected news or cars, in the stand-in's city.
inline void logOut()
{
    ZRAppData& data = ZRAppData::shareInstance();
    data.setUserInfo(ZRUserInfo());
    data.isLogin = false;
    data.isRememberPassword = false;
    data.userCollectNewsList.clear();
    data.queriesCarList.clear();
    data.wzItemID.clear();
    data.currentCityInfo.cityCode = QStringLiteral("990200");
}

// The stand-in servers, with fresh accounts, and the shared engines on them.
class StandInServers {
public:
    StandInServers()
    {
        const standin::PlatformSignatureVerifier keys = standin::PlatformSignatureVerifier::fromSampleData();
        ZRAppConfig::shareInstance(); // the file's keys first, so these are the ones in force
        platform::CredentialStore::shared().setSecret(ZRAppConfig::MD5KeySecret, keys.md5Key());
        platform::CredentialStore::shared().setSecret(ZRAppConfig::DESKeySecret, keys.desKey());
        standin::StandInApis::installPlatform(platform);
        standin::SecondTermApiStandIn::installViolationQueries(violations);
        EXPECT_TRUE(platform.listen());
        EXPECT_TRUE(violations.listen());
        const int port = platform.port();
        ZRCivraFirstTermNetworkEngine::shareInstance().setPortNumber(port);
        ZRCivraSecondTermNetworkEngine::shareInstance().setPortNumber(port);
        ZRPersonCenterNetworkEngine::shareInstance().setPortNumber(port);
        ZRCivraAPeriodNetworkEngine::shareInstance().setPortNumber(port);
        ZRNewsNetworkEngine::shareInstance().setPortNumber(port);
        ZRCivraAPeriodNetworkEngine::shareInstance().setViolationQueriesEndpoint(violations.host(), violations.port());
        ZRRoadConditionBroadcastNetworkEngine::shareInstance().setPortNumber(port);
        ZRMainViewNetworkEngine::shareInstance().setPortNumber(port);
        platform::MapManager::setServiceAddress(QUrl(platform.baseUrl().toString() + QStringLiteral("/mapapi")));
        logOut();
    }
    ~StandInServers()
    {
        platform::MapManager::setServiceAddress({});
        logOut();
    }

    QList<standin::HttpRequest> requestsTo(const QString& path) const { return platform.requestsTo(path); }

    standin::HttpServer platform;
    standin::HttpServer violations;
};

// A key window whose root is a navigation controller over a plain page.
class NavigationWindow {
public:
    NavigationWindow()
        : navigation(new platform::NavigationController(new platform::ViewController))
    {
        window.setRootViewController(navigation);
        window.makeKeyAndVisible();
        testsupport::processEvents();
    }
    ~NavigationWindow() { platform::Application::shared().setKeyWindow(nullptr); }

    platform::ViewController* top() const { return navigation->topViewController(); }
    // Pushes the page and lets its view load.
    void push(platform::ViewController* page)
    {
        navigation->pushViewController(page, false);
        testsupport::processEvents();
    }

    platform::Window window;
    platform::NavigationController* navigation;
};

// The texts of the tips shown in the widget now, oldest first.
inline QStringList tipTexts(const QWidget* widget)
{
    QStringList texts;
    for (const GWTipLabel* tip : widget->findChildren<GWTipLabel*>())
        texts << tip->text();
    return texts;
}

// Waits until the widget shows the tip.
inline bool waitForTip(const QWidget* widget, const QString& text)
{
    return testsupport::waitUntil([&] { return tipTexts(widget).contains(text); });
}

} // namespace featuretest
