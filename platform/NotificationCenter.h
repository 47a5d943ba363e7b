#pragma once

#include "platform/CallbackContext.h"
#include "platform/Notification.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <functional>

namespace platform {

// Named notifications delivered synchronously, on the posting thread, to the observers of
// that name. Observers tied to a context object are removed when it is destroyed.
class NotificationCenter : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<void(const Notification&)>;

    static NotificationCenter& defaultCenter();

    // Observes name (every name when empty); when sender is given, only notifications whose
    // object is that sender. Returns a token for removeObserver(int).
    int addObserver(const QString& name, const QObject* context, Handler handler, const QObject* sender = nullptr);

    // Member-function observer: calls (receiver->*method)(notification) while receiver lives.
    template <typename T>
    int addObserver(const QString& name, T* receiver, void (T::*method)(const Notification&),
                    const QObject* sender = nullptr)
    {
        QPointer<T> guard(receiver);
        return addObserver(
            name, receiver,
            [guard, method](const Notification& n) {
                if (guard)
                    (guard.data()->*method)(n);
            },
            sender);
    }

    void removeObserver(int token);
    void removeObserver(const QObject* context);
    void removeObserver(const QObject* context, const QString& name);

    void post(const Notification& notification);
    void post(const QString& name, const QVariant& object = {}, const QVariantMap& userInfo = {});
    void post(const QString& name, QObject* sender, const QVariantMap& userInfo = {});

    int observerCount(const QString& name) const;

private:
    struct Observer {
        int token = 0;
        QString name;
        const QObject* context = nullptr;
        CallbackContext contextGuard;
        const QObject* sender = nullptr;
        Handler handler;
    };

    void contextDestroyed(QObject* context);

    QList<Observer> m_observers;
    QHash<const QObject*, QMetaObject::Connection> m_contextConnections;
    int m_nextToken = 1;
};

} // namespace platform
