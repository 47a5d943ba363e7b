/*
 * Serves org.freedesktop.Notifications on the bus at a given address, through a connection of its
 * own. Client calls arrive at the slots over D-Bus; Notify stores a notice and returns its id, and
 * the test passes that id back to click or dismiss, which answer with the signals a desktop would
 * send. Ids are not checked against the stored notices, which stay in the list after closing.
 */
#include "tests/support/FakeNotificationService.h"

#include <QUuid>

namespace testsupport {

// Qt keeps bus connections by name in the process, so the random part keeps two services apart.
FakeNotificationService::FakeNotificationService(const QString& busAddress)
    : m_connectionName(QStringLiteral("fake-notifications-") + QUuid::createUuid().toString(QUuid::Id128))
{
    QDBusConnection bus = QDBusConnection::connectToBus(busAddress, m_connectionName);
    // The object goes on the bus before the service name, so a client that sees the name finds the
    // object in place. The first step to fail leaves m_registered false.
    m_registered = bus.isConnected()
        && bus.registerObject(QStringLiteral("/org/freedesktop/Notifications"), this,
                              QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals)
        && bus.registerService(QStringLiteral("org.freedesktop.Notifications"));
}

FakeNotificationService::~FakeNotificationService()
{
    QDBusConnection bus(m_connectionName);
    bus.unregisterObject(QStringLiteral("/org/freedesktop/Notifications"));
    bus.unregisterService(QStringLiteral("org.freedesktop.Notifications"));
    QDBusConnection::disconnectFromBus(m_connectionName);
}

uint FakeNotificationService::Notify(const QString& appName, uint replacesId, const QString& appIcon,
                                     const QString& summary, const QString& body, const QStringList& actions,
                                     const QVariantMap& hints, int expireTimeout)
{
    // A notice meant to replace another is appended as a new one with its own id.
    Q_UNUSED(replacesId);
    Q_UNUSED(appIcon);
    Q_UNUSED(hints);
    Notice notice;
    notice.id = m_nextId++;
    notice.appName = appName;
    notice.summary = summary;
    notice.body = body;
    notice.actions = actions;
    notice.expireTimeout = expireTimeout;
    m_notices.append(notice);
    return notice.id;
}

void FakeNotificationService::CloseNotification(uint id)
{
    // Reason 3 means closed by a call, reason 2 dismissed by the user.
    emit NotificationClosed(id, 3);
}

QStringList FakeNotificationService::GetCapabilities()
{
    return {QStringLiteral("actions"), QStringLiteral("body")};
}

void FakeNotificationService::click(uint id)
{
    // The action goes out before the closing, so a client that forgets closed notices still knows
    // this one.
    emit ActionInvoked(id, QStringLiteral("default"));
    emit NotificationClosed(id, 2);
}

void FakeNotificationService::dismiss(uint id)
{
    emit NotificationClosed(id, 2);
}

} // namespace testsupport
