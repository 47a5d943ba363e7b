#pragma once

#include "platform/Error.h"
#include "platform/FileLock.h"
#include "platform/PushPayload.h"

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QVariantMap>
#include <functional>
#include <memory>

class QLocalServer;
class QLocalSocket;

namespace platform {

// The push kit. Registration is kept locally (a registration id made once in the data
// folder), and messages arrive on a local socket: each connection sends JSON objects, one per
// line or one per connection, and each object reaches the application delegate as a push
// payload on the main thread. The socket belongs to the running copy that holds its lock
// ("<socket>.lock"): a copy started while another holds it leaves that socket alone and
// receives nothing. The access key and the device token are never written anywhere.
class PushService : public QObject {
    Q_OBJECT
public:
    using Success = std::function<void()>;
    using Failure = std::function<void(const Error&)>;

    static inline const QString ErrorDomain = QStringLiteral("PushServiceErrorDomain");
    // The launch option holding the push message that launched the application.
    static inline const QString LaunchOptionsRemoteNotificationKey = QStringLiteral("remoteNotification");
    // Setting naming the socket under the runtime folder.
    static inline const QString SocketNameSetting = QStringLiteral("push/socketName");
    static constexpr qsizetype MaxPayloadBytes = 64 * 1024;

    static PushService& shared();

    void startWithAppId(quint32 accessId, const QString& accessKey);
    bool isStarted() const { return m_started; }
    quint32 accessId() const { return m_accessId; }
    // Closes the socket and forgets the re-registration callback; the registration stays.
    void stop();

    // Run when the device must (re)register: once per start, unless the device is unregistered.
    void setReregisterCallback(std::function<void()> callback);
    bool isUnregistered() const;
    void unregisterDevice();

    void handleLaunching(const QVariantMap& launchOptions, Success success, Failure failure);

    void setChannel(const QString& channel) { m_channel = channel; }
    QString channel() const { return m_channel; }
    void setServerLabel(const QString& label) { m_serverLabel = label; }
    QString serverLabel() const { return m_serverLabel; }
    void setAccount(const QString& account) { m_account = account; }
    QString account() const { return m_account; }

    void registerDevice(const QByteArray& deviceToken, Success success, Failure failure);
    // Empty until the device has registered.
    QString registrationId() const;

    void handleReceiveNotification(const PushPayload& payload);
    int receivedNotificationCount() const { return m_received; }

    // Local notifications that carry userInfo[userInfoKey] == userInfoValue are ours: they
    // are kept until deleted. Returns whether the notification was ours.
    bool handleLocalNotification(const QVariantMap& notification, const QString& userInfoKey,
                                 const QString& userInfoValue);
    void deleteLocalNotification(const QVariantMap& notification);
    QList<QVariantMap> localNotifications() const { return m_localNotifications; }

    QString socketPath() const;
    // Whether this process receives the messages sent to socketPath().
    bool isListening() const { return !m_server.isNull(); }

private:
    PushService() = default;
    void maybeReregister();
    void acceptConnections();
    void readFrom(QLocalSocket* socket);
    void deliver(const QByteArray& json);
    static QString markerPath();
    static QString registrationPath();

    bool m_started = false;
    bool m_reregisterDue = false;
    quint32 m_accessId = 0;
    QString m_accessKey;
    std::function<void()> m_reregister;
    QString m_channel;
    QString m_serverLabel;
    QString m_account;
    int m_received = 0;
    QList<QVariantMap> m_localNotifications;
    std::unique_ptr<FileLock> m_socketLock;
    QPointer<QLocalServer> m_server;
    QHash<QLocalSocket*, QByteArray> m_buffers;
};

} // namespace platform
