#pragma once

#include "platform/ApplicationDelegate.h"
#include "platform/MapManager.h"

#include <QPointer>
#include <QWidget>
#include <memory>

// The application delegate: starts the outside services at launch, passes remote-control
// events on to the audio player and hands open-URL calls and activation to the share kit.
class AppDelegate : public platform::ApplicationDelegate {
public:
    AppDelegate();
    ~AppDelegate() override;

    QWidget* window() const { return m_window; }
    void setWindow(QWidget* window) { m_window = window; }
    platform::MapManager* mapManager() const { return m_mapManager.get(); }

    bool didFinishLaunchingWithOptions(const QVariantMap& launchOptions) override;
    void didFailToRegisterForRemoteNotificationsWithError(const platform::Error& error) override;
    void remoteControlReceivedWithEvent(const platform::RemoteControlEvent& event) override;
    void willResignActive() override;
    void didBecomeActive() override;
    bool handleOpenURL(const QUrl& url) override;
    bool openURL(const QUrl& url, const QString& sourceApplication, const QVariant& annotation) override;

    void registerPush();
    void registerPushForIOS8();
    void configureUserAgent();
    void configureMapServices();

    // The web views' agent: the engine's own agent, a blank and "vplm/civra".
    static QString userAgentFor(const QString& engineAgent);
    static QString engineUserAgent();

private:
    QPointer<QWidget> m_window;
    std::unique_ptr<platform::MapManager> m_mapManager;
};
