#pragma once

#include <QDBusConnection>
#include <QList>
#include <QObject>
#include <QStringList>
#include <QVariantMap>

namespace testsupport {

// A desktop notification service (org.freedesktop.Notifications) on a bus of the test's own:
// records every notice and lets the test click or close it.
class FakeNotificationService : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
public:
    struct Notice {
        uint id = 0;
        QString appName;
        QString summary;
        QString body;
        QStringList actions;
        int expireTimeout = 0;
    };

    // Registers the service on a connection of its own to the bus at busAddress.
    explicit FakeNotificationService(const QString& busAddress);
    ~FakeNotificationService() override;
    bool isRegistered() const { return m_registered; }

    QList<Notice> notices() const { return m_notices; }
    // As a click on the notice's body, then the notice closes.
    void click(uint id);
    // As the user dismissing it.
    void dismiss(uint id);

public slots:
    uint Notify(const QString& appName, uint replacesId, const QString& appIcon, const QString& summary,
                const QString& body, const QStringList& actions, const QVariantMap& hints, int expireTimeout);
    void CloseNotification(uint id);
    QStringList GetCapabilities();

signals:
    void ActionInvoked(uint id, const QString& actionKey);
    void NotificationClosed(uint id, uint reason);

private:
    QString m_connectionName;
    bool m_registered = false;
    QList<Notice> m_notices;
    uint m_nextId = 1;
};

} // namespace testsupport
