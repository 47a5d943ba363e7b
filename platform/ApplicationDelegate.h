/*
 * Gives each callback a default that takes no action, so a delegate overrides just the ones it
 * needs. Application holds the delegate as a plain pointer and does not delete it, so the delegate
 * must stay alive while it is set there. An active application that quits calls willResignActive,
 * didEnterBackground and willTerminate, in that order.
 */
#pragma once

#include "platform/Error.h"
#include "platform/PushPayload.h"
#include "platform/RemoteControlEvent.h"

#include <QByteArray>
#include <QUrl>
#include <QVariantMap>

namespace platform {

// What the application tells its delegate. Every callback runs on the main thread.
class ApplicationDelegate {
public:
    virtual ~ApplicationDelegate() = default;

    virtual bool didFinishLaunchingWithOptions(const QVariantMap& launchOptions)
    {
        Q_UNUSED(launchOptions);
        return true;
    }
    virtual void willResignActive() {}
    virtual void didBecomeActive() {}
    virtual void didEnterBackground() {}
    virtual void willEnterForeground() {}
    virtual void willTerminate() {}
    // Asked when no source application is given; openURL() is asked when there is one. Both
    // defaults report the address as not handled.
    virtual bool handleOpenURL(const QUrl& url)
    {
        Q_UNUSED(url);
        return false;
    }
    virtual bool openURL(const QUrl& url, const QString& sourceApplication, const QVariant& annotation)
    {
        Q_UNUSED(url);
        Q_UNUSED(sourceApplication);
        Q_UNUSED(annotation);
        return false;
    }
    virtual void remoteControlReceivedWithEvent(const RemoteControlEvent& event) { Q_UNUSED(event); }
    virtual void didRegisterForRemoteNotificationsWithDeviceToken(const QByteArray& token) { Q_UNUSED(token); }
    virtual void didFailToRegisterForRemoteNotificationsWithError(const Error& error) { Q_UNUSED(error); }
    virtual void didReceiveRemoteNotification(const PushPayload& payload) { Q_UNUSED(payload); }
    virtual void didReceiveLocalNotification(const QVariantMap& notification) { Q_UNUSED(notification); }
};

} // namespace platform
