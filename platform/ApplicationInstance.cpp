/*
 * Settles at start-up whether this process serves its data folder or passes its arguments to the
 * process that does. start() alternates between trying the lock and connecting to the socket:
 * winning the lock leads to listen(), a connection leads to handOver(). On the listening side a
 * connection goes through acceptConnections() and readFrom(), which gathers bytes per socket in
 * m_buffers until a newline ends the message. The two sides exchange one line each: a JSON array
 * of arguments, answered by Taken. The listening side depends on an event loop, while the side
 * handing over blocks.
 */
#include "platform/ApplicationInstance.h"

#include "platform/Dispatch.h"
#include "platform/Logging.h"
#include "platform/Paths.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>

namespace platform {

namespace {

const QByteArray Taken = QByteArrayLiteral("ok\n");
// A connection that has not said what it came for by then is closed.
constexpr int ConnectionWaitMs = 10000;

} // namespace

ApplicationInstance::ApplicationInstance(const QString& dataDirectory, QObject* parent)
    : QObject(parent)
    , m_lock(dataDirectory + QStringLiteral("/instance.lock"))
{
    QDir().mkpath(dataDirectory);
    // canonicalFilePath() resolves links and relative parts, so two spellings of one folder give
    // one socket name. It returns an empty string for a folder that does not exist, which is why
    // mkpath comes first.
    const QString folder = QFileInfo(dataDirectory).canonicalFilePath();
    m_socketPath = Paths::runtimeDirectory() + QStringLiteral("/citymedia-instance-")
        + QString::fromLatin1(QCryptographicHash::hash(folder.toUtf8(), QCryptographicHash::Sha1).toHex().left(16));
}

ApplicationInstance::~ApplicationInstance()
{
    // The server is a child object, which ~QObject would delete only after the member m_lock is
    // gone, so it is closed here.
    if (m_server)
        m_server->close(); // removes the socket while the folder is still held
}

ApplicationInstance::Start ApplicationInstance::start(const QStringList& arguments)
{
    if (isRunning())
        return Start::Running;
    // The running copy may be between taking the folder and listening, or may end meanwhile:
    // then this copy takes the folder.
    const QDeadlineTimer deadline(HandOverWaitMs);
    do {
        if (m_lock.tryLock()) {
            // Holding the lock decides the result: a failed listen() is logged and this copy still
            // runs.
            if (!listen())
                qCWarning(lcPlatform) << "instance: cannot listen on" << m_socketPath
                                      << "; later starts cannot hand over to this copy";
            return Start::Running;
        }
        QLocalSocket socket;
        socket.connectToServer(m_socketPath);
        if (socket.waitForConnected(int(std::max<qint64>(0, deadline.remainingTime()))))
            return handOver(socket, arguments);
        QThread::msleep(20);
    } while (!deadline.hasExpired());
    qCWarning(lcPlatform) << "instance: another copy holds" << m_lock.path() << "but cannot be reached";
    return Start::Failed;
}

bool ApplicationInstance::listen()
{
    auto* server = new QLocalServer(this);
    server->setSocketOptions(QLocalServer::UserAccessOption);
    // Whatever lies at the path was left by an earlier holder of the folder, which is gone.
    QLocalServer::removeServer(m_socketPath);
    if (!server->listen(m_socketPath)) {
        delete server;
        return false;
    }
    connect(server, &QLocalServer::newConnection, this, &ApplicationInstance::acceptConnections);
    m_server = server;
    return true;
}

ApplicationInstance::Start ApplicationInstance::handOver(QLocalSocket& socket, const QStringList& arguments)
{
    // Compact JSON escapes a line break inside an argument, so the one raw newline is the end
    // mark: the arguments a and b travel as ["a","b"] and a newline.
    QByteArray message = QJsonDocument(QJsonArray::fromStringList(arguments)).toJson(QJsonDocument::Compact) + '\n';
    if (message.size() > MaxMessageBytes) {
        qCWarning(lcPlatform) << "instance: the arguments are too long to hand over";
        return Start::Failed;
    }
    socket.write(message);
    const QDeadlineTimer deadline(HandOverWaitMs);
    QByteArray answer;
    while (!answer.contains('\n') && socket.state() == QLocalSocket::ConnectedState
           && (socket.bytesAvailable() > 0 || socket.waitForReadyRead(int(deadline.remainingTime()))))
        answer += socket.readAll();
    // Picks up bytes that came in together with the end of the connection, which stops the loop
    // above.
    answer += socket.readAll();
    if (answer.startsWith(Taken))
        return Start::HandedOver;
    qCWarning(lcPlatform) << "instance: the running copy did not take the arguments";
    return Start::Failed;
}

void ApplicationInstance::acceptConnections()
{
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        m_buffers.insert(socket, {});
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readFrom(socket); });
        connect(socket, &QLocalSocket::disconnected, this, [this, socket] {
            m_buffers.remove(socket);
            socket->deleteLater();
        });
        dispatchAfter(ConnectionWaitMs, socket, [socket] { socket->abort(); });
        // Bytes that arrived before readyRead was connected may raise no further signal, so they
        // are read at once; the buffer entry has to exist by then.
        readFrom(socket);
    }
}

void ApplicationInstance::readFrom(QLocalSocket* socket)
{
    auto it = m_buffers.find(socket);
    if (it == m_buffers.end())
        return;
    // Reading stops one byte past the limit, enough to tell a message that is too long (65537
    // bytes without a newline) from one of exactly 65536.
    it->append(socket->read(MaxMessageBytes + 1 - it->size()));
    const qsizetype end = it->indexOf('\n');
    if (end < 0) {
        if (it->size() > MaxMessageBytes)
            socket->abort();
        return;
    }
    const QJsonDocument document = QJsonDocument::fromJson(it->left(end));
    // With the entry gone, a later readyRead of this socket returns at the top, so one connection
    // delivers at most one list.
    m_buffers.erase(it);
    QStringList arguments;
    bool wellFormed = document.isArray();
    for (const QJsonValue& value : document.array()) {
        wellFormed = wellFormed && value.isString();
        arguments.append(value.toString());
    }
    if (!wellFormed) {
        qCInfo(lcPlatform) << "instance: ignored a hand-over that is not a list of arguments";
        socket->abort();
        return;
    }
    socket->write(Taken);
    socket->disconnectFromServer();
    emit argumentsReceived(arguments);
}

} // namespace platform
