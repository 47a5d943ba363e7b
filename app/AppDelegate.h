#pragma once

#include "platform/AlertViewDelegate.h"
#include "platform/ApplicationDelegate.h"
#include "platform/MapManager.h"
#include "services/platformserver/ZRHomePageAppItemInfo.h"

#include <QPointer>
#include <QWidget>
#include <memory>

namespace platform {
class AlertView;
class ViewController;
} // namespace platform

// The application delegate: starts the outside services at launch, passes remote-control
// events on to the audio player, hands open-URL calls and activation to the share kit, and
// receives push messages: each is stored in the push message store and announced, then opened
// at once (the user opened the application from it) or offered by a new-message alert.
class AppDelegate : public platform::ApplicationDelegate, public platform::AlertViewDelegate {
public:
    static inline const QString RefreshMessageCenterNotification =
        QStringLiteral("NSNotification_RefreshV7MessageCenter");
    static inline const QString MessageCenterNotification = QStringLiteral("ZRAppNotificationMessageCenter");
    static inline const QString DefaultPushTitle = QStringLiteral("推送详情");

    AppDelegate();
    ~AppDelegate() override;

    QWidget* window() const { return m_window; }
    void setWindow(QWidget* window) { m_window = window; }
    platform::MapManager* mapManager() const { return m_mapManager.get(); }

    bool didFinishLaunchingWithOptions(const QVariantMap& launchOptions) override;
    void didFailToRegisterForRemoteNotificationsWithError(const platform::Error& error) override;
    void remoteControlReceivedWithEvent(const platform::RemoteControlEvent& event) override;
    // Remote-control events go on to the remote command centre, where the audio player takes
    // play, pause, next and previous track; other events are dropped. The module shell
    // passes them the same way.
    static void sendRemoteControlToPlayer(const platform::RemoteControlEvent& event);
    void willResignActive() override;
    void didBecomeActive() override;
    bool handleOpenURL(const QUrl& url) override;
    bool openURL(const QUrl& url, const QString& sourceApplication, const QVariant& annotation) override;

    // Push messages.
    void didRegisterForRemoteNotificationsWithDeviceToken(const QByteArray& token) override;
    void didReceiveRemoteNotification(const platform::PushPayload& payload) override;
    void didReceiveLocalNotification(const QVariantMap& notification) override;
    // The new-message alert: "查看" (index 1) opens the message the alert was shown for.
    void alertViewClickedButtonAtIndex(platform::AlertView* alertView, int buttonIndex) override;
    // Shows a page on the visible navigation stack.
    void push(platform::ViewController* controller);
    // Stores appItem in the push message store.
    void saveMessage();

    // The last push message: its "app" and "wap" values, its title and its record.
    QString appname() const { return m_appname; }
    QString wapurl() const { return m_wapurl; }
    QString pushtitle() const { return m_pushtitle; }
    ZRHomePageAppItemInfo appItem() const { return m_appItem; }
    // Whether a message with these values opens a page: one that names an application (its
    // page has no address), or one whose address is http or https.
    static bool opensPage(const QString& appname, const QString& wapurl);

    void registerPush();
    void registerPushForIOS8();
    // Steps of the launch, virtual so that a subclass may look on.
    virtual void configureUserAgent();
    virtual void configureMapServices();

    // The web views' agent: the engine's own agent, a blank and "vplm/civra".
    static QString userAgentFor(const QString& engineAgent);
    static QString engineUserAgent();

private:
    void openPushPage(const QString& wapurl, const QString& title);

    QPointer<QWidget> m_window;
    QString m_appname;
    QString m_wapurl;
    QString m_pushtitle;
    ZRHomePageAppItemInfo m_appItem;
    // The new-message alerts on screen, told when the delegate goes.
    QList<QPointer<platform::AlertView>> m_alerts;
    std::unique_ptr<platform::MapManager> m_mapManager;
};
