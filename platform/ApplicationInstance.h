#pragma once

#include "platform/FileLock.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QStringList>

class QLocalServer;
class QLocalSocket;

namespace platform {

// One running copy of the application per data folder. The copy that starts first takes the
// folder (a FileLock on "instance.lock" in it, which ends with its process, so a killed copy
// never holds up the next) and listens on a local socket named after the folder; a later start
// in the same folder hands its arguments to that copy and ends. The socket is only replaced by
// the copy that holds the folder, so no running copy loses it.
class ApplicationInstance : public QObject {
    Q_OBJECT
public:
    enum class Start {
        Running,    // this copy holds the folder
        HandedOver, // the running copy took the arguments: this one ends
        Failed,     // another copy holds the folder but took nothing
    };

    // The bound of one hand-over message, and how long a later start tries to reach the running copy.
    static constexpr qsizetype MaxMessageBytes = 64 * 1024;
    static constexpr int HandOverWaitMs = 30000;

    explicit ApplicationInstance(const QString& dataDirectory, QObject* parent = nullptr);
    ~ApplicationInstance() override;

    // Takes the folder for this process, or hands arguments (the program name left out) to the
    // copy that holds it.
    Start start(const QStringList& arguments);
    bool isRunning() const { return m_lock.isLocked(); }

    QString lockPath() const { return m_lock.path(); }
    QString socketPath() const { return m_socketPath; }

signals:
    // The arguments of a later start, on the main thread.
    void argumentsReceived(const QStringList& arguments);

private:
    bool listen();
    Start handOver(QLocalSocket& socket, const QStringList& arguments);
    void acceptConnections();
    void readFrom(QLocalSocket* socket);

    FileLock m_lock;
    QString m_socketPath;
    QPointer<QLocalServer> m_server;
    QHash<QLocalSocket*, QByteArray> m_buffers;
};

} // namespace platform
