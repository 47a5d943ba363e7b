/*
 * Receives push messages over a local socket and keeps the device's registration as files in the
 * data directory. After startWithAppId() has taken the lock and begun to listen,
 * acceptConnections() gives each socket a buffer, readFrom() cuts it into lines, and deliver()
 * checks each one and passes it to the Application. A registration file holds the id and a marker
 * file records that the device was unregistered. registerDevice() and handleLaunching() fail until
 * the service is started, and both report through dispatchMain.
 */
#include "platform/PushService.h"

#include "platform/Application.h"
#include "platform/Dispatch.h"
#include "platform/Logging.h"
#include "platform/Paths.h"
#include "platform/UserDefaults.h"

#include <QFile>
#include <QJsonDocument>
#include <QLocalServer>
#include <QLocalSocket>
#include <QSaveFile>
#include <QUuid>

namespace platform {

namespace {

const QString kDefaultSocketName = QStringLiteral("citymedia-push");

Error notStarted()
{
    return Error{PushService::ErrorDomain, 1, QStringLiteral("push service not started")};
}

bool writeFile(const QString& path, const QByteArray& data)
{
    QSaveFile out(path);
    return out.open(QIODevice::WriteOnly) && out.write(data) == data.size() && out.commit();
}

} // namespace

PushService& PushService::shared()
{
    // Created on first use and not deleted, so it is not torn down with the static objects at
    // exit.
    static PushService* service = new PushService;
    return *service;
}

QString PushService::markerPath()
{
    // The file's presence alone is the state: unregisterDevice() creates it empty and a successful
    // registerDevice() removes it.
    return Paths::dataDirectory() + QStringLiteral("/push-unregistered");
}

QString PushService::registrationPath()
{
    return Paths::dataDirectory() + QStringLiteral("/push-registration");
}

QString PushService::socketPath() const
{
    QString name = UserDefaults::standardUserDefaults().stringForKey(SocketNameSetting);
    // A name with a slash could lead out of the runtime directory, so it is replaced by the
    // default, as an empty one is.
    if (name.isEmpty() || name.contains(QLatin1Char('/')))
        name = kDefaultSocketName;
    return Paths::runtimeDirectory() + QLatin1Char('/') + name;
}

void PushService::startWithAppId(quint32 accessId, const QString& accessKey)
{
    m_accessId = accessId;
    m_accessKey = accessKey;
    m_started = true;
    // Each start makes the callback due again, even when the server already exists and only the id
    // and key change.
    m_reregisterDue = true;

    if (!m_server) {
        const QString path = socketPath();
        auto lock = std::make_unique<FileLock>(path + QStringLiteral(".lock"));
        // The lock must come before removeServer(), which would otherwise take the socket away
        // from a running copy. Without the lock this copy still counts as started and can
        // register, but does not listen.
        if (!lock->tryLock()) {
            qCInfo(lcPlatform) << "push: another running copy receives the messages on" << path;
        } else {
            auto* server = new QLocalServer(this);
            server->setSocketOptions(QLocalServer::UserAccessOption);
            // What lies at the path was left by a copy that has ended: its lock went with it.
            QLocalServer::removeServer(path);
            if (server->listen(path)) {
                connect(server, &QLocalServer::newConnection, this, &PushService::acceptConnections);
                m_server = server;
                // Held as long as the server listens; stop() releases it only after closing.
                m_socketLock = std::move(lock);
            } else {
                qCWarning(lcPlatform) << "push: cannot listen on" << path << server->errorString();
                delete server;
            }
        }
    }
    maybeReregister();
}

void PushService::stop()
{
    m_started = false;
    m_reregisterDue = false;
    // The callback is dropped as well, so it has to be set again for a later start.
    m_reregister = nullptr;
    m_accessKey.clear();
    if (m_server) {
        m_server->close();
        // Later: a delivery on one of its sockets may be what stopped the service.
        m_server->deleteLater();
        m_server = nullptr;
    }
    m_socketLock.reset();
    // Handlers that still run for old sockets find no buffer and deliver nothing.
    m_buffers.clear();
}

void PushService::setReregisterCallback(std::function<void()> callback)
{
    m_reregister = std::move(callback);
    // The callback may be set before or after the start; whichever comes second triggers it.
    maybeReregister();
}

void PushService::maybeReregister()
{
    if (!m_started || !m_reregisterDue || !m_reregister || isUnregistered())
        return;
    // Cleared before the call, so a callback that leads back here is not run a second time.
    m_reregisterDue = false;
    m_reregister();
}

bool PushService::isUnregistered() const
{
    return QFile::exists(markerPath());
}

void PushService::unregisterDevice()
{
    QFile::remove(registrationPath());
    writeFile(markerPath(), QByteArray());
}

void PushService::handleLaunching(const QVariantMap& launchOptions, Success success, Failure failure)
{
    if (!m_started) {
        dispatchMain([failure] {
            if (failure)
                failure(notStarted());
        });
        return;
    }
    // Only a launch caused by a remote notification, recognised by its map in the options, adds to
    // the count.
    if (launchOptions.value(LaunchOptionsRemoteNotificationKey).canConvert<QVariantMap>())
        ++m_received;
    dispatchMain([success] {
        if (success)
            success();
    });
}

QString PushService::registrationId() const
{
    QFile in(registrationPath());
    if (!in.open(QIODevice::ReadOnly))
        return {};
    // A damaged file parses to a null id and reads as no registration, so the next
    // registerDevice() writes a new one.
    const QUuid id = QUuid::fromString(QString::fromLatin1(in.readAll().trimmed()));
    return id.isNull() ? QString() : id.toString(QUuid::WithoutBraces);
}

void PushService::registerDevice(const QByteArray& deviceToken, Success success, Failure failure)
{
    // The first failing condition sets the error. An existing id is kept, so registering again
    // does not change it, and the marker is removed only when nothing failed.
    Error error;
    if (!m_started)
        error = notStarted();
    else if (deviceToken.isEmpty())
        error = Error{ErrorDomain, 2, QStringLiteral("empty device token")};
    else if (registrationId().isEmpty()
             && !writeFile(registrationPath(), QUuid::createUuid().toString(QUuid::WithoutBraces).toLatin1()))
        error = Error{ErrorDomain, 3, QStringLiteral("cannot store the registration")};
    if (error.isNull())
        QFile::remove(markerPath());
    dispatchMain([success, failure, error] {
        if (!error.isNull()) {
            if (failure)
                failure(error);
        } else if (success) {
            success();
        }
    });
}

void PushService::handleReceiveNotification(const PushPayload& payload)
{
    Q_UNUSED(payload);
    ++m_received;
}

bool PushService::handleLocalNotification(const QVariantMap& notification, const QString& userInfoKey,
                                          const QString& userInfoValue)
{
    const QVariantMap userInfo = notification.value(QStringLiteral("userInfo")).toMap();
    // The key is looked up separately because a missing one would convert to an empty text and
    // match an empty userInfoValue.
    if (!userInfo.contains(userInfoKey) || userInfo.value(userInfoKey).toString() != userInfoValue)
        return false;
    // An equal notification is stored once, but the result is true either way.
    if (!m_localNotifications.contains(notification))
        m_localNotifications.append(notification);
    return true;
}

void PushService::deleteLocalNotification(const QVariantMap& notification)
{
    m_localNotifications.removeAll(notification);
}

void PushService::acceptConnections()
{
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        // The buffer has to exist before the first read, as readFrom() ignores sockets without
        // one.
        m_buffers.insert(socket, {});
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readFrom(socket); });
        connect(socket, &QLocalSocket::disconnected, this, [this, socket] {
            readFrom(socket);
            // What is left without a line end is the connection's one payload.
            const QByteArray rest = m_buffers.take(socket);
            if (!rest.trimmed().isEmpty())
                deliver(rest);
            socket->deleteLater();
        });
        // Bytes that came before readyRead was connected would otherwise wait for the next signal.
        readFrom(socket);
    }
}

void PushService::readFrom(QLocalSocket* socket)
{
    auto it = m_buffers.find(socket);
    if (it == m_buffers.end())
        return;
    it->append(socket->readAll());
    qsizetype end;
    while ((end = it->indexOf('\n')) >= 0) {
        const QByteArray line = it->left(end);
        // The line leaves the buffer before its delivery, so a nested read cannot deliver it
        // again.
        it->remove(0, end + 1);
        if (!line.trimmed().isEmpty())
            deliver(line);
        // The delivery may have stopped the service and cleared m_buffers, so the old iterator
        // must not be used.
        it = m_buffers.find(socket);
        if (it == m_buffers.end())
            return;
    }
    // Whole lines are gone by now, so the limit applies to the unfinished one. The buffer is
    // erased before abort(), whose disconnected signal would otherwise deliver the remainder.
    if (it->size() > MaxPayloadBytes) {
        qCInfo(lcPlatform) << "push: dropped a connection sending more than" << MaxPayloadBytes << "bytes";
        m_buffers.erase(it);
        socket->abort();
    }
}

void PushService::deliver(const QByteArray& json)
{
    // The size is tested first, so an oversized line is not parsed at all.
    if (json.size() > MaxPayloadBytes || !QJsonDocument::fromJson(json).isObject()) {
        qCInfo(lcPlatform) << "push: ignored a message that is not a JSON object";
        return;
    }
    Application::shared().deliverRemoteNotification(PushPayload::fromJson(json));
}

} // namespace platform
