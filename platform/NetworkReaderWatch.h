#pragma once

#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QSet>
#include <QObject>
#include <QString>
#include <QTimer>

class QNetworkReply;

namespace platform {

// Ends the HTTP readers of Qt's network threads that no abort reaches. Qt 6.4 reads an answer's
// status line, its header and a chunk's size line one byte at a time, without a limit and, for
// the status line and the header, for as long as the socket has bytes: a server that sends such
// a line without end, or header lines without end, keeps the manager's network thread in that
// loop, where neither an abort nor a time-out nor any other request of the manager gets a turn,
// and the line grows in memory. The only way out of the loop is the socket: a read that fails.
//
// While watched replies run, and for a few ticks after one ended with an error, every TickMs of
// real time (a loop like that runs on real time) the watch looks at Qt's network threads. One that has read more than
// LineLimitBytes byte by byte since it last read otherwise is in such a loop; every connection of
// this process to a host of a watched reply that took in more than LineLimitBytes meanwhile is
// then disconnected (the kernel's connect(AF_UNSPEC)), which fails the loop's next read. Qt then
// fails the reply, or sends it once more and meets the same end.
class NetworkReaderWatch : public QObject {
    Q_OBJECT
public:
    static constexpr qint64 LineLimitBytes = 64 * 1024;
    static constexpr int TickMs = 200;

    static NetworkReaderWatch& shared();

    // Watches the hosts of an HTTP reply (and of its redirects) until it has finished.
    void watch(QNetworkReply* reply);
    // Connections disconnected so far.
    int disconnectedCount() const { return m_disconnected; }

private:
    struct Peer {
        quint16 port = 0;
        QList<QHostAddress> addresses; // empty until the name is resolved: any address then
        int running = 0;
        int linger = 0; // ticks left after the last reply ended
    };
    struct Reader {
        qint64 readBytes = -1;
        qint64 readCalls = -1;
        qint64 byteWise = 0; // bytes read one at a time since the thread last read otherwise
    };
    struct Connection {
        qint64 taken = -1; // bytes the socket gave its reader, at the last tick
        qint64 takenWhileStuck = 0;
    };

    NetworkReaderWatch();
    QString addPeer(const QUrl& url);
    void ended(const QStringList& peers, bool failed);
    void tick();
    // Whether a Qt network thread reads byte by byte, and whether one has passed the limit so.
    bool readThreads(bool* pastLimit);
    void checkConnections(bool pastLimit);

    QHash<QString, Peer> m_peers;
    QHash<int, Reader> m_readers;   // Qt's network threads by id
    QSet<int> m_otherThreads;       // threads known not to be Qt's network threads
    QHash<quint64, Connection> m_connections; // by socket inode
    QTimer m_tick;
    int m_disconnected = 0;
};

} // namespace platform
