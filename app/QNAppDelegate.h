#pragma once

#include "platform/ApplicationDelegate.h"
#include "platform/MapManager.h"

#include <memory>

namespace platform {
class Window;
}

// The module shell's application delegate, started by "--delegate QNAppDelegate": it starts
// the map service, keys the share kit and the analytics service with its own settings (kept in
// the credential store, defaulting to the configuration's values), and builds its window in
// code with the shell's tab controller as root. It starts no push service.
class QNAppDelegate : public platform::ApplicationDelegate {
public:
    static inline const QString MapKeySetting = QStringLiteral("moduleShell/mapKey");
    static inline const QString AppKeySetting = QStringLiteral("moduleShell/appKey");
    static inline const QString MicroblogRedirectSetting = QStringLiteral("moduleShell/microblogRedirectURL");
    static inline const QString QQAppIdSetting = QStringLiteral("moduleShell/QQAppId");
    static inline const QString QQAppKeySetting = QStringLiteral("moduleShell/QQAppKey");
    static inline const QString ShareURLSetting = QStringLiteral("moduleShell/shareURL");
    static inline const QString SecondMessengerAppKeySetting = QStringLiteral("moduleShell/secondMessengerAppKey");

    QNAppDelegate();
    ~QNAppDelegate() override;

    platform::Window* window() const { return m_window.get(); }
    platform::MapManager* mapManager() const { return m_mapManager.get(); }

    bool didFinishLaunchingWithOptions(const QVariantMap& launchOptions) override;
    void willResignActive() override;
    void didBecomeActive() override;
    bool openURL(const QUrl& url, const QString& sourceApplication, const QVariant& annotation) override;
    void remoteControlReceivedWithEvent(const platform::RemoteControlEvent& event) override;

    // The shell's settings: the credential store's values, the configuration's where unset.
    static QString setting(const QString& key);

private:
    std::unique_ptr<platform::MapManager> m_mapManager;
    std::unique_ptr<platform::Window> m_window;
};
