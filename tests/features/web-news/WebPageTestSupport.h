#pragma once

// What the web page tests share: the stand-in web pages and station API on loopback, a key
// window with a navigation controller, and helpers that run scripts in a page's web view.
#include "base/ZRAppConfig.h"
#include "platform/AlertView.h"
#include "platform/Application.h"
#include "platform/CredentialStore.h"
#include "platform/NavigationController.h"
#include "platform/WebView.h"
#include "platform/Window.h"
#include "services/platformserver/ZRAppData.h"
#include "services/station/QNHttpTool.h"
#include "tests/support/TestHelpers.h"
#include "tools/standin/HttpServer.h"
#include "tools/standin/StandInWebPages.h"
#include "tools/standin/StationApiStandIn.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>

namespace webtest {

// The value of a script run in the web view, waited for.
inline QVariant evaluate(platform::WebView* view, const QString& script)
{
    QVariant result;
    bool done = false;
    view->evaluateJavaScript(script, [&](const QVariant& value) {
        result = value;
        done = true;
    });
    EXPECT_TRUE(testsupport::waitUntil([&] { return done; }, 10000)) << qPrintable(script);
    return result;
}

// What the page's civra_func has received, oldest first (empty when the page has no list); or
// the page's list of another name.
inline QStringList answers(platform::WebView* view, const QString& listName = QStringLiteral("answers"))
{
    const QString json = evaluate(view, QStringLiteral("JSON.stringify(window.%1 || [])").arg(listName)).toString();
    QStringList list;
    for (const QJsonValue& value : QJsonDocument::fromJson(json.toUtf8()).array())
        list.append(value.toString());
    return list;
}

// Waits until the web view shows the address and has loaded it.
inline bool waitForPage(platform::WebView* view, const QString& pathPart)
{
    return testsupport::waitUntil(
        [&] {
            return view->request().toString().contains(pathPart) && !view->isLoading()
                && evaluate(view, QStringLiteral("document.readyState")).toString() == QLatin1String("complete");
        },
        15000);
}

inline QList<platform::AlertView*> shownAlerts()
{
    return testsupport::shownWidgets<platform::AlertView>();
}

inline void dismissAlerts()
{
    for (platform::AlertView* alert : shownAlerts())
        alert->dismissWithClickedButtonIndex(-1);
    testsupport::processEvents();
}

// The stand-in platform web pages and the station API, with nobody logged in.
class WebServers {
public:
    WebServers()
    {
        standin::StandInWebPages::install(pages);
        EXPECT_TRUE(pages.listen());
        EXPECT_TRUE(station.listen());
        const standin::StationApiStandIn::Keys keys = standin::StationApiStandIn::sampleKeys();
        stationApi = standin::StationApiStandIn::install(station, keys);
        platform::CredentialStore& store = platform::CredentialStore::shared();
        ZRAppConfig::shareInstance();
        store.setSecret(ZRAppConfig::StationHostSecret, station.host());
        store.setSecret(ZRAppConfig::StationSignSecretSecret, keys.secret);
        store.setSecret(ZRAppConfig::StationCaptchaSecret, keys.captcha);
        store.setSecret(ZRAppConfig::StationPlaceholderPasswordSecret, keys.passwords.value(QStringLiteral("－1")));
        QNHttpTool::setStationPort(station.port());
        // The bridge serves these servers' pages, as it serves the configured servers'.
        ZRAppConfig::shareInstance().setWebBridgeOrigins(
            QList<platform::WebOrigin>{platform::WebOrigin(QStringLiteral("http"), pages.host(), pages.port()),
                                       platform::WebOrigin(QStringLiteral("http"), station.host(), station.port())});
        logOut();
    }
    ~WebServers()
    {
        ZRAppConfig::shareInstance().setWebBridgeOrigins(std::nullopt);
        QNHttpTool::setStationPort(0);
        logOut();
    }
    static void logOut()
    {
        ZRAppData& data = ZRAppData::shareInstance();
        data.setUserInfo(ZRUserInfo());
        data.isLogin = false;
    }
    // A stand-in page's address on 127.0.0.1 (of the bridge's origins) or on another host name.
    QString page(const QString& name, const QString& host = QStringLiteral("127.0.0.1")) const
    {
        return QStringLiteral("http://%1:%2%3%4")
            .arg(host)
            .arg(pages.port())
            .arg(standin::StandInWebPages::RoutePrefix, name);
    }

    standin::HttpServer pages;
    standin::HttpServer station;
    standin::StationApiStandIn* stationApi = nullptr;
};

// A key window whose root is a navigation controller over a plain page.
class WebWindow {
public:
    WebWindow()
        : navigation(new platform::NavigationController(new platform::ViewController))
    {
        window.setRootViewController(navigation);
        window.makeKeyAndVisible();
        testsupport::processEvents();
    }
    ~WebWindow()
    {
        dismissAlerts();
        platform::Application::shared().setKeyWindow(nullptr);
    }
    void push(platform::ViewController* page)
    {
        navigation->pushViewController(page, false);
        testsupport::processEvents();
    }

    platform::Window window;
    platform::NavigationController* navigation;
};

} // namespace webtest
