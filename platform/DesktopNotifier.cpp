/*
 * Sends notices over D-Bus and brings each answer back to the handler given with it. notify()
 * subscribes to the service's signals, sends the call without blocking, and files the handler
 * under the id in the reply. Later signals carry that id to finish(), which takes the handler out
 * of m_pending and runs it.
 */
#include "platform/DesktopNotifier.h"

#include "platform/Logging.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QGuiApplication>

namespace platform {

namespace {
const QString kInterface = QStringLiteral("org.freedesktop.Notifications");
}

DesktopNotifier& DesktopNotifier::shared()
{
    // Allocated and never deleted, so no destructor runs during static teardown, after the
    // application object is gone.
    static DesktopNotifier* notifier = new DesktopNotifier;
    return *notifier;
}

DesktopNotifier::DesktopNotifier()
    : m_connection(QDBusConnection::sessionBus())
{
}

void DesktopNotifier::setConnection(const QDBusConnection& connection)
{
    // Must come before m_connection is replaced, because the subscriptions belong to the old
    // connection.
    unwatch();
    // Notices on the old bus can no longer be answered there.
    const QList<uint> ids = m_pending.keys();
    // Walks a copy of the ids, since finish() erases entries and a handler may itself change
    // m_pending.
    for (uint id : ids)
        finish(id, Outcome::Closed);
    m_connection = connection;
}

void DesktopNotifier::watch()
{
    if (m_watching || !m_connection.isConnected())
        return;
    // Counts as watching only when both subscriptions succeed; otherwise the next notify() tries
    // again.
    m_watching = m_connection.connect(Service, Path, kInterface, QStringLiteral("ActionInvoked"), this,
                                      SLOT(actionInvoked(uint, QString)))
        && m_connection.connect(Service, Path, kInterface, QStringLiteral("NotificationClosed"), this,
                                SLOT(notificationClosed(uint, uint)));
}

void DesktopNotifier::unwatch()
{
    if (!m_watching)
        return;
    m_connection.disconnect(Service, Path, kInterface, QStringLiteral("ActionInvoked"), this,
                            SLOT(actionInvoked(uint, QString)));
    m_connection.disconnect(Service, Path, kInterface, QStringLiteral("NotificationClosed"), this,
                            SLOT(notificationClosed(uint, uint)));
    m_watching = false;
}

void DesktopNotifier::notify(const QString& summary, const QString& body, const QString& actionLabel, Handler handler)
{
    if (!m_connection.isConnected()) {
        if (handler)
            handler(Outcome::Unavailable);
        return;
    }
    watch();
    QDBusMessage call = QDBusMessage::createMethodCall(Service, Path, kInterface, QStringLiteral("Notify"));
    // The 0 replaces no earlier notice, actions are listed as key and label in turn, and -1 leaves
    // the expiry time to the service.
    call << QGuiApplication::applicationDisplayName() << uint(0) << QString() << summary << body
         << QStringList{DefaultAction, actionLabel} << QVariantMap() << int(-1);
    auto* watcher = new QDBusPendingCallWatcher(m_connection.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher, handler] {
        watcher->deleteLater();
        const QDBusPendingReply<uint> reply = *watcher;
        if (reply.isError()) {
            qCInfo(lcPlatform) << "notice not shown:" << reply.error().message();
            if (handler)
                handler(Outcome::Unavailable);
            return;
        }
        m_pending.insert(reply.value(), handler);
    });
}

void DesktopNotifier::actionInvoked(uint id, const QString& actionKey)
{
    // Other action keys leave the notice pending.
    if (actionKey == DefaultAction)
        finish(id, Outcome::Clicked);
}

void DesktopNotifier::notificationClosed(uint id, uint reason)
{
    Q_UNUSED(reason);
    finish(id, Outcome::Closed);
}

// A click may be followed by a closed signal for the same id; the first removes the entry and the
// second finds nothing, so the handler runs once. Ids of other programs' notices are ignored the
// same way.
void DesktopNotifier::finish(uint id, Outcome outcome)
{
    const auto it = m_pending.find(id);
    if (it == m_pending.end())
        return;
    // The handler is copied and its entry erased before the call, because a handler that calls
    // notify() can change the hash and invalidate the iterator.
    const Handler handler = it.value();
    m_pending.erase(it);
    if (handler)
        handler(outcome);
}

} // namespace platform
