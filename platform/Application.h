#pragma once

#include "platform/ApplicationDelegate.h"
#include "platform/UserNotificationSettings.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

namespace platform {

// The running application: its delegate, its lifecycle and what reaches it from outside
// (open-URL calls, remote-control events, push messages). Qt's application state, the key
// window being minimised or hidden, and quitting drive the lifecycle callbacks.
class Application : public QObject {
    Q_OBJECT
public:
    enum State { Active = 0, Inactive = 1, Background = 2 };

    static inline const QString DidBecomeActiveNotification = QStringLiteral("ApplicationDidBecomeActiveNotification");
    static inline const QString WillResignActiveNotification =
        QStringLiteral("ApplicationWillResignActiveNotification");
    static inline const QString DidEnterBackgroundNotification =
        QStringLiteral("ApplicationDidEnterBackgroundNotification");
    static inline const QString WillEnterForegroundNotification =
        QStringLiteral("ApplicationWillEnterForegroundNotification");
    static inline const QString WillTerminateNotification = QStringLiteral("ApplicationWillTerminateNotification");
    // The label of a push notice's action.
    static inline const QString NoticeActionTitle = QStringLiteral("查看");

    static Application& shared();

    // The end of main(), after the application object went: returns code, unless a movie
    // player's pipeline still holds its worker (a stream's server froze). Then the user defaults
    // are written and the process ends at once with code: the user who quit is not kept
    // waiting, and the process's globals are not torn down under a running pipeline. What the
    // application keeps is written when it terminates (terminate(), before the event loop ends).
    static int finishProcess(int code);

    void setDelegate(ApplicationDelegate* delegate) { m_delegate = delegate; }
    ApplicationDelegate* delegate() const { return m_delegate; }

    // Runs the delegate's launch callback and starts following Qt's lifecycle signals.
    bool launch(const QVariantMap& launchOptions = {});

    State applicationState() const { return m_state; }

    int applicationIconBadgeNumber() const { return m_badge; }
    void setApplicationIconBadgeNumber(int number);

    QWidget* keyWindow() const { return m_keyWindow; }
    void setKeyWindow(QWidget* window);
    // Brings the key window back (from minimised or hidden) in front of the others.
    void showKeyWindow();

    // Lifecycle transitions; each calls the delegate and posts the matching notification once.
    void becomeActive();
    void resignActive();
    void enterBackground();
    void enterForeground();
    // Passes through the background, tells the delegate and the observers, then waits for the
    // writes they queued (SerialQueue::finishPendingWork()), so the end of the process cuts none off.
    void terminate();

    // From outside: an address handed to the application, a remote-control event (to the page
    // on screen that handles them, ViewController::remoteControlResponder(), else the delegate), push
    // messages and the answer of a remote-notification registration. A push message that
    // arrives in the background (the key window minimised or hidden) becomes a desktop notice
    // (DesktopNotifier): a click on it shows the window and delivers the message in the
    // inactive state, then the application becomes active; a notice that closes without a
    // click delivers it in the state of that moment; with no notification service it is
    // delivered at once.
    bool openURL(const QUrl& url, const QString& sourceApplication = {});
    void sendRemoteControlEvent(const RemoteControlEvent& event);
    void deliverRemoteNotification(const PushPayload& payload);
    void deliverLocalNotification(const QVariantMap& notification);

    void registerUserNotificationSettings(const UserNotificationSettings& settings);
    UserNotificationSettings currentUserNotificationSettings() const { return m_notificationSettings; }
    // Asks for a device token; the delegate receives it on the main loop.
    void registerForRemoteNotifications();
    void registerForRemoteNotificationTypes(int types);
    int enabledRemoteNotificationTypes() const { return m_remoteTypes; }
    bool isRegisteredForRemoteNotifications() const { return m_registeredForRemote; }

    // The device token: 32 bytes made once and kept in the data folder.
    QByteArray deviceToken() const;

    // The status bar's network activity indicator, counted so that overlapping requests keep it
    // on: it shows from the first beginNetworkActivity() until the endNetworkActivity() that
    // matches the last one. An end without a begin does nothing.
    void beginNetworkActivity();
    void endNetworkActivity();
    bool isNetworkActivityIndicatorVisible() const { return m_networkActivity > 0; }

signals:
    void badgeNumberChanged(int number);
    void networkActivityIndicatorVisibleChanged(bool visible);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Application();
    void qtStateChanged(Qt::ApplicationState state);

    ApplicationDelegate* m_delegate = nullptr;
    State m_state = Inactive;
    bool m_launched = false;
    bool m_terminated = false;
    int m_badge = 0;
    int m_networkActivity = 0;
    int m_remoteTypes = 0;
    bool m_registeredForRemote = false;
    UserNotificationSettings m_notificationSettings;
    QPointer<QWidget> m_keyWindow;
};

} // namespace platform
