/*
 * Delivers named notifications to registered handlers, directly within the call to post(). Each
 * observer gets a token, which identifies it for removal and during delivery. An observer with a
 * context is also removed when that context is destroyed, through one connection per context
 * shared by its observers.
 */
#include "platform/NotificationCenter.h"

#include <QCoreApplication>

namespace platform {

NotificationCenter& NotificationCenter::defaultCenter()
{
    static NotificationCenter* center = new NotificationCenter;
    return *center;
}

int NotificationCenter::addObserver(const QString& name, const QObject* context, Handler handler, const QObject* sender)
{
    Observer o;
    o.token = m_nextToken++;
    o.name = name;
    o.context = context;
    o.contextGuard = CallbackContext(context);
    o.sender = sender;
    o.handler = std::move(handler);
    m_observers.append(std::move(o));
    if (context && !m_contextConnections.contains(context)) {
        // Direct, so that the observers are removed during the destruction itself, before a new
        // object could take the same address.
        m_contextConnections.insert(
            context,
            connect(context, &QObject::destroyed, this, &NotificationCenter::contextDestroyed, Qt::DirectConnection));
    }
    return m_observers.constLast().token;
}

void NotificationCenter::removeObserver(int token)
{
    m_observers.removeIf([token](const Observer& o) { return o.token == token; });
}

void NotificationCenter::removeObserver(const QObject* context)
{
    if (!context)
        return;
    m_observers.removeIf([context](const Observer& o) { return o.context == context; });
    if (auto it = m_contextConnections.find(context); it != m_contextConnections.end()) {
        disconnect(it.value());
        m_contextConnections.erase(it);
    }
}

void NotificationCenter::removeObserver(const QObject* context, const QString& name)
{
    // The destroyed connection stays, since the context may still have observers for other names.
    m_observers.removeIf([&](const Observer& o) { return o.context == context && o.name == name; });
}

void NotificationCenter::contextDestroyed(QObject* context)
{
    m_observers.removeIf([context](const Observer& o) { return o.context == context; });
    m_contextConnections.remove(context);
}

void NotificationCenter::post(const Notification& notification)
{
    // Null when the notification holds no QObject; observers bound to a sender are then skipped.
    const QObject* sender = notification.sender();
    // Fixes the receivers before any handler runs: an observer added by a handler misses this
    // notification, and one removed by an earlier handler is no longer found and is skipped.
    QList<int> tokens;
    for (const Observer& o : std::as_const(m_observers)) {
        if (!o.name.isEmpty() && o.name != notification.name)
            continue;
        if (o.sender && o.sender != sender)
            continue;
        tokens.append(o.token);
    }
    // Observers may come and go while others run: look each one up again before calling it.
    for (int token : std::as_const(tokens)) {
        // Called through a copy, because a handler may add or remove observers, itself included,
        // which would change the list and destroy the stored function while it runs.
        Handler handler;
        for (const Observer& o : std::as_const(m_observers)) {
            if (o.token == token) {
                if (!o.contextGuard.isGone())
                    handler = o.handler;
                break;
            }
        }
        if (handler)
            handler(notification);
    }
}

void NotificationCenter::post(const QString& name, const QVariant& object, const QVariantMap& userInfo)
{
    post(Notification{name, object, userInfo});
}

void NotificationCenter::post(const QString& name, QObject* sender, const QVariantMap& userInfo)
{
    post(Notification{name, QVariant::fromValue(sender), userInfo});
}

int NotificationCenter::observerCount(const QString& name) const
{
    int n = 0;
    // Compares names exactly, so observers with an empty name, which receive every name, are not
    // counted for a specific one.
    for (const Observer& o : m_observers)
        n += o.name == name ? 1 : 0;
    return n;
}

} // namespace platform
