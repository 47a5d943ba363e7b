#pragma once

#include <QDBusConnection>
#include <QHash>
#include <QObject>
#include <QString>
#include <functional>

namespace platform {

// Notices on the desktop's notification service (org.freedesktop.Notifications on the session
// bus), each with a default action that a click on the notice invokes. Every notice ends in
// exactly one call of its handler: Clicked, Closed (dismissed or expired without a click), or
// Unavailable (no bus or no service answering; at once when there is no bus).
class DesktopNotifier : public QObject {
    Q_OBJECT
public:
    enum class Outcome { Clicked, Closed, Unavailable };
    using Handler = std::function<void(Outcome)>;

    static inline const QString Service = QStringLiteral("org.freedesktop.Notifications");
    static inline const QString Path = QStringLiteral("/org/freedesktop/Notifications");
    static inline const QString DefaultAction = QStringLiteral("default");

    static DesktopNotifier& shared();

    // The bus the notices go to: the session bus unless set (tests use a private bus).
    void setConnection(const QDBusConnection& connection);
    QDBusConnection connection() const { return m_connection; }

    // Shows a notice titled summary with body and the action's label on its default action.
    void notify(const QString& summary, const QString& body, const QString& actionLabel, Handler handler);
    int pendingCount() const { return int(m_pending.size()); }

private slots:
    void actionInvoked(uint id, const QString& actionKey);
    void notificationClosed(uint id, uint reason);

private:
    DesktopNotifier();
    void watch();
    void unwatch();
    void finish(uint id, Outcome outcome);

    QDBusConnection m_connection;
    bool m_watching = false;
    QHash<uint, Handler> m_pending;
};

} // namespace platform
