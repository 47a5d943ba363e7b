/*
 * Finds network threads stuck in byte-by-byte reads and breaks the connections that feed them.
 * watch() counts running replies per host and port and starts a timer. Each tick samples the read
 * counters of the threads in /proc; while one of them reads byte-wise, it also measures how much
 * each matching TCP socket has handed over. A socket is disconnected only when a thread and that
 * socket have both passed LineLimitBytes. The timer stops once no peer is left.
 */
#include "platform/NetworkReaderWatch.h"

#include "platform/Logging.h"

#include <QFile>
#include <QHostInfo>
#include <QNetworkReply>
#include <QPointer>
#include <QUrl>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <linux/sockios.h>
#include <linux/tcp.h> // its tcp_info has the bytes received
#include <memory>
#include <netinet/in.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// With a tick of 200 ms, a peer stays watched for about 600 ms after a failed reply.
constexpr int LingerTicks = 3;

// "name: value" lines of a /proc file.
qint64 procField(const QByteArray& text, const QByteArray& name)
{
    // Returns -1 when the field is missing, which readThreads() treats as having no earlier
    // sample.
    const qsizetype at = text.indexOf(name + ':');
    if (at < 0)
        return -1;
    const qsizetype end = text.indexOf('\n', at);
    // For "rchar: 123\n" and the name "rchar", at is 0 and end is 10, so the 4 characters " 123"
    // are cut out and give 123.
    return text.mid(at + name.size() + 1, end < 0 ? -1 : end - at - name.size() - 1).trimmed().toLongLong();
}

QByteArray procText(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened, such as that of a thread that has just ended, gives empty
    // text.
    return file.open(QIODevice::ReadOnly | QIODevice::Unbuffered) ? file.read(4096) : QByteArray();
}

// The inode of a socket descriptor's link ("socket:[123]"), 0 for anything else.
quint64 socketInode(int directory, const char* name)
{
    char link[64];
    const ssize_t length = ::readlinkat(directory, name, link, sizeof link - 1);
    // readlinkat() returns -1 on failure and writes no terminating zero; the length test covers
    // the failure, and the byte kept free in the buffer takes the zero below.
    if (length <= 8 || std::strncmp(link, "socket:[", 8) != 0)
        return 0;
    link[length] = 0;
    // Parsing starts after the 8 characters of "socket:[" and stops at the bracket, so
    // "socket:[123]" gives 123.
    return std::strtoull(link + 8, nullptr, 10);
}

} // namespace

NetworkReaderWatch::NetworkReaderWatch()
{
    m_tick.setInterval(TickMs);
    connect(&m_tick, &QTimer::timeout, this, &NetworkReaderWatch::tick);
}

NetworkReaderWatch& NetworkReaderWatch::shared()
{
    static auto* watch = new NetworkReaderWatch; // lives as long as the process
    return *watch;
}

QString NetworkReaderWatch::addPeer(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    // Without an explicit port the scheme decides, so http and https on one host are two peers,
    // "host:80" and "host:443".
    const quint16 port = quint16(url.port(scheme == QLatin1String("https") ? 443 : 80));
    const QString host = url.host().toLower();
    const QString key = host + QLatin1Char(':') + QString::number(port);
    auto found = m_peers.find(key);
    if (found == m_peers.end()) {
        found = m_peers.insert(key, Peer{});
        found->port = port;
        const QHostAddress literal(host);
        if (!literal.isNull()) {
            found->addresses = {literal};
        } else {
            // The answer comes later, when the peer may have been erased, hence the new lookup by
            // key. If resolving fails the list stays empty and the port alone decides a match.
            QHostInfo::lookupHost(host, this, [this, key](const QHostInfo& info) {
                const auto peer = m_peers.find(key);
                if (peer != m_peers.end() && info.error() == QHostInfo::NoError)
                    peer->addresses = info.addresses();
            });
        }
    }
    // Counted once for each entry in a reply's list: a redirect within the same host and port
    // raises this to 2, and ended() lowers it twice.
    ++found->running;
    return key;
}

void NetworkReaderWatch::watch(QNetworkReply* reply)
{
    auto peers = std::make_shared<QStringList>(QStringList{addPeer(reply->url())});
    // Shared by the three handlers so that a reply is counted out once, although both finished and
    // destroyed normally arrive. It also keeps a late redirect from adding a peer that nobody
    // would release.
    auto done = std::make_shared<bool>(false);
    connect(reply, &QNetworkReply::redirected, this, [this, peers, done](const QUrl& url) {
        if (!*done)
            peers->append(addPeer(url));
    });
    const QPointer<QNetworkReply> guarded(reply);
    connect(reply, &QNetworkReply::finished, this, [this, peers, done, guarded] {
        if (!*done) {
            *done = true;
            ended(*peers, !guarded || guarded->error() != QNetworkReply::NoError);
        }
    });
    connect(reply, &QObject::destroyed, this, [this, peers, done] {
        if (!*done) {
            *done = true;
            ended(*peers, true);
        }
    });
    if (!m_tick.isActive())
        m_tick.start();
}

void NetworkReaderWatch::ended(const QStringList& peers, bool failed)
{
    for (const QString& key : peers) {
        const auto peer = m_peers.find(key);
        if (peer == m_peers.end())
            continue;
        --peer->running;
        // A reply ended from this side leaves Qt's reader behind: watch it a little longer.
        if (failed)
            peer->linger = LingerTicks;
    }
}

void NetworkReaderWatch::tick()
{
    bool pastLimit = false;
    const bool byteWise = readThreads(&pastLimit);
    // Sockets are measured as soon as byte-wise reading starts, before the limit, so that their
    // totals are ready when a thread passes it. Otherwise the totals are dropped and the next
    // episode starts from zero.
    if (byteWise)
        checkConnections(pastLimit);
    else
        m_connections.clear();
    for (auto peer = m_peers.begin(); peer != m_peers.end();) {
        // The order of the tests matters: linger is used up only when no reply runs and no thread
        // reads byte-wise. A linger of 3 goes to 2, 1 and 0, and the peer is erased on the third
        // such tick; a linger of 0 ends on the first.
        if (peer->running <= 0 && !byteWise && --peer->linger <= 0)
            peer = m_peers.erase(peer);
        else
            ++peer;
    }
    if (m_peers.isEmpty()) {
        m_tick.stop();
        m_readers.clear();
        m_otherThreads.clear();
    }
}

bool NetworkReaderWatch::readThreads(bool* pastLimit)
{
    DIR* tasks = ::opendir("/proc/self/task");
    if (!tasks)
        return false;
    bool byteWise = false;
    QSet<int> present;
    while (const dirent* entry = ::readdir(tasks)) {
        const int id = std::atoi(entry->d_name);
        // The entries "." and ".." convert to 0 and are skipped.
        if (id <= 0)
            continue;
        present.insert(id);
        if (m_otherThreads.contains(id))
            continue;
        const QString folder = QStringLiteral("/proc/self/task/%1/").arg(id);
        if (!m_readers.contains(id)) {
            // Qt names the thread after its "QNetworkAccessManager thread" (cut to 15 bytes).
            if (!procText(folder + QStringLiteral("comm")).startsWith("QNetworkAccessM")) {
                m_otherThreads.insert(id);
                continue;
            }
        }
        const QByteArray io = procText(folder + QStringLiteral("io"));
        const qint64 readBytes = procField(io, "rchar");
        const qint64 readCalls = procField(io, "syscr");
        Reader& reader = m_readers[id];
        // The first sample, with -1 stored, only sets the baseline. After it, 1000 bytes in 1000
        // calls count as byte-wise (2000 >= 1000), while 16384 bytes in 2 calls reset the total (4
        // < 16384), as does a tick without any bytes.
        if (reader.readBytes >= 0 && readBytes >= reader.readBytes) {
            const qint64 bytes = readBytes - reader.readBytes;
            const qint64 calls = readCalls - reader.readCalls;
            // Qt's line readers take one byte per read; everything else reads in blocks.
            if (bytes > 0 && calls * 2 >= bytes)
                reader.byteWise += bytes;
            else
                reader.byteWise = 0;
        }
        reader.readBytes = readBytes;
        reader.readCalls = readCalls;
        byteWise = byteWise || reader.byteWise > 0;
        *pastLimit = *pastLimit || reader.byteWise > LineLimitBytes;
    }
    ::closedir(tasks);
    // The kernel can reuse thread ids, so a new thread must not inherit the counters or the
    // classification of one that ended.
    m_readers.removeIf([&present](const auto& reader) { return !present.contains(reader.key()); });
    m_otherThreads.intersect(present);
    return byteWise;
}

void NetworkReaderWatch::checkConnections(bool pastLimit)
{
    DIR* descriptors = ::opendir("/proc/self/fd");
    if (!descriptors)
        return;
    const int directory = ::dirfd(descriptors);
    QSet<quint64> present;
    while (const dirent* entry = ::readdir(descriptors)) {
        const quint64 inode = socketInode(directory, entry->d_name);
        if (!inode)
            continue;
        // A copy of the descriptor holds the socket even if its owner closes it meanwhile.
        const int copy = ::fcntl(std::atoi(entry->d_name), F_DUPFD_CLOEXEC, 0);
        if (copy < 0)
            continue;
        struct stat status {};
        int type = 0;
        socklen_t typeLength = sizeof type;
        sockaddr_storage address{};
        socklen_t addressLength = sizeof address;
        // The descriptor number may have been closed and reused since its link was read, so the
        // copy must still have the same inode. Only connected TCP sockets over IPv4 or IPv6 pass
        // the remaining tests.
        if (::fstat(copy, &status) != 0 || status.st_ino != inode
            || ::getsockopt(copy, SOL_SOCKET, SO_TYPE, &type, &typeLength) != 0 || type != SOCK_STREAM
            || ::getpeername(copy, reinterpret_cast<sockaddr*>(&address), &addressLength) != 0
            || (address.ss_family != AF_INET && address.ss_family != AF_INET6)) {
            ::close(copy);
            continue;
        }
        const QHostAddress peerAddress(reinterpret_cast<const sockaddr*>(&address));
        const quint16 peerPort = address.ss_family == AF_INET
            ? ntohs(reinterpret_cast<const sockaddr_in*>(&address)->sin_port)
            : ntohs(reinterpret_cast<const sockaddr_in6*>(&address)->sin6_port);
        bool watched = false;
        for (const Peer& peer : std::as_const(m_peers)) {
            if (peer.port != peerPort)
                continue;
            watched = peer.addresses.isEmpty();
            for (const QHostAddress& known : peer.addresses)
                watched = watched || known.isEqual(peerAddress, QHostAddress::ConvertV4MappedToIPv4);
            if (watched)
                break;
        }
        tcp_info info{};
        socklen_t infoLength = sizeof info;
        int unread = 0;
        if (!watched || ::getsockopt(copy, IPPROTO_TCP, TCP_INFO, &info, &infoLength) != 0
            || ::ioctl(copy, SIOCINQ, &unread) != 0) {
            ::close(copy);
            continue;
        }
        present.insert(inode);
        // Bytes received minus those still queued are what the reader has taken: 100000 received
        // with 20000 unread gives 80000.
        const qint64 taken = qint64(info.tcpi_bytes_received) - unread;
        Connection& connection = m_connections[inode];
        // The first sample only sets the baseline, so bytes taken before the byte-wise phase do
        // not count against the connection.
        if (connection.taken >= 0 && taken > connection.taken)
            connection.takenWhileStuck += taken - connection.taken;
        connection.taken = taken;
        if (pastLimit && connection.takenWhileStuck > LineLimitBytes) {
            sockaddr none{};
            none.sa_family = AF_UNSPEC;
            // The copy shares the socket with the descriptor that Qt reads from, so disconnecting
            // here also ends that reader's connection; closing the copy alone would not.
            if (::connect(copy, &none, sizeof none) == 0) {
                ++m_disconnected;
                qCWarning(lcPlatform) << "network: a server sent a line without end; its connection was closed";
            }
            // Forgotten so that the same socket, if seen again, starts with a new baseline.
            m_connections.remove(inode);
            present.remove(inode);
        }
        ::close(copy);
    }
    ::closedir(descriptors);
    // Inodes can be reused too, so totals of closed sockets must not pass to new ones.
    m_connections.removeIf([&present](const auto& connection) { return !present.contains(connection.key()); });
}

} // namespace platform
