/*
 * Runs a loopback HTTP server on a thread of its own, whose poll loop accepts connections, reads a
 * request head, asks the handler for an Answer and sends it, endlessly if the answer says so.
 * Other threads reach it through atomics, a mutex around the connection list and a pipe that wakes
 * the poll. Answers can be held back until go(), and the byte and close counts show how much a
 * client let in before it hung up.
 */
#include "EndlessAnswerServer.h"

#include <QFile>
#include <arpa/inet.h>
#include <fcntl.h>
#include <mutex>
#include <netinet/in.h>
#include <linux/tcp.h> // its tcp_info has the peer's window
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace testsupport {

namespace {

constexpr qint64 ChunkBytes = 1024 * 1024;

void setNonBlocking(int fd)
{
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
}

// The kernel files read with this hold minimum, default and maximum, so "4096 131072 6291456"
// gives the maximum, 6291456. A file that cannot be opened counts as 0.
qint64 lastNumberIn(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = file.readAll().simplified().split(' ');
    return fields.isEmpty() ? 0 : fields.last().toLongLong();
}

} // namespace

struct EndlessAnswerServer::State {
    // A closed connection keeps its slot with fd -1. Nothing is erased, so indexes stay valid and
    // closedCount() can count the closed ones.
    struct Connection {
        int fd = -1;
        QByteArray request;
        bool answering = false;
        QByteArray out;
        qsizetype offset = 0;
        bool endless = false;
        QByteArray filler;
        bool closeAfter = false;
        // Bytes the kernel took over from send(), which the client need not have read yet.
        qint64 pushed = 0;
    };

    Handler handler;
    int listenFd = -1;
    int wake[2] = {-1, -1};
    quint16 port = 0;
    std::atomic<bool> stop{false};
    std::atomic<bool> released{true};
    std::atomic<int> requests{0};
    std::atomic<qint64> total{0};
    mutable std::mutex mutex; // guards connections (fds and counts) against the holding thread
    std::vector<Connection> connections;
    // One piece of a chunked body: the size in hex (1048576 is 100000), 1 MiB of spaces and the
    // line ends. Repeated without a zero-sized chunk, it makes a body that does not end.
    QByteArray chunk = QByteArray::number(ChunkBytes, 16) + "\r\n" + QByteArray(ChunkBytes, ' ') + "\r\n";
    std::thread thread;

    void close(Connection& c)
    {
        // Without the lock the holding thread could query a descriptor number that was just
        // closed. The mutex is not recursive, so callers must not hold it.
        std::lock_guard lock(mutex);
        ::close(c.fd);
        c.fd = -1;
    }

    void send(Connection& c)
    {
        while (c.fd >= 0) {
            if (c.offset >= c.out.size()) {
                if (c.endless) {
                    c.out = c.filler.isEmpty() ? chunk : c.filler;
                    c.offset = 0;
                } else {
                    if (c.closeAfter)
                        close(c);
                    // The offset stays at the old length while out becomes empty, so run() sees
                    // nothing left to send and stops asking for POLLOUT.
                    c.out.clear();
                    return;
                }
            }
            // MSG_NOSIGNAL turns a write to a closed connection into an error; otherwise SIGPIPE
            // would end the test process.
            const ssize_t sent =
                ::send(c.fd, c.out.constData() + c.offset, size_t(c.out.size() - c.offset), MSG_NOSIGNAL);
            if (sent < 0) {
                // A full socket buffer is no failure: offset keeps the place and the next POLLOUT
                // goes on from there.
                if (errno != EAGAIN && errno != EWOULDBLOCK)
                    close(c);
                return;
            }
            c.offset += sent;
            {
                std::lock_guard lock(mutex);
                c.pushed += sent;
            }
            total += sent;
        }
    }

    void read(Connection& c)
    {
        char buffer[16384];
        // Reads until the socket is empty. Once a request is being answered, further bytes are
        // dropped, but reading goes on because that is how the client's close is noticed.
        for (;;) {
            const ssize_t got = ::recv(c.fd, buffer, sizeof buffer, 0);
            if (got == 0 || (got < 0 && errno != EAGAIN && errno != EWOULDBLOCK)) {
                close(c);
                return;
            }
            if (got < 0)
                return;
            if (c.answering)
                continue; // a body, or a next request: not looked at
            c.request.append(buffer, got);
            if (!c.request.contains("\r\n\r\n"))
                continue;
            {
                std::lock_guard lock(mutex);
                c.answering = true;
            }
            // The handler runs on the server thread, once per connection, when the blank line
            // after the head has arrived.
            const Answer answer = handler ? handler(c.request) : Answer();
            c.out = answer.head + answer.body;
            c.endless = answer.endless;
            c.filler = answer.filler;
            c.closeAfter = answer.closeAfter;
            ++requests;
        }
    }

    void run()
    {
        while (!stop) {
            std::vector<pollfd> fds{{wake[0], POLLIN, 0}, {listenFd, POLLIN, 0}};
            std::vector<size_t> index;
            // No lock is needed to read the list here, as only this thread changes it while it
            // runs.
            for (size_t i = 0; i < connections.size(); ++i) {
                Connection& c = connections[i];
                if (c.fd < 0)
                    continue;
                // POLLOUT is asked for only when there is something to do. An idle or held
                // connection is nearly always writable and would make poll return at once, over
                // and over.
                const bool sending = c.answering && released && (c.offset < c.out.size() || c.endless || c.closeAfter);
                fds.push_back({c.fd, short(POLLIN | (sending ? POLLOUT : 0)), 0});
                index.push_back(i);
            }
            if (::poll(fds.data(), fds.size(), -1) < 0)
                continue;
            if (fds[0].revents) {
                char drained[64];
                while (::read(wake[0], drained, sizeof drained) > 0) {
                }
            }
            if (fds[1].revents & POLLIN) {
                for (int fd; (fd = ::accept(listenFd, nullptr, nullptr)) >= 0;) {
                    setNonBlocking(fd);
                    Connection accepted;
                    accepted.fd = fd;
                    std::lock_guard lock(mutex);
                    connections.push_back(std::move(accepted));
                }
            }
            // The first two poll entries are the pipe and the listening socket, hence k + 2.
            // Connections accepted just now have no entry yet and wait for the next round.
            for (size_t k = 0; k < index.size(); ++k) {
                Connection& c = connections[index[k]];
                const short events = fds[k + 2].revents;
                if (events & (POLLIN | POLLHUP | POLLERR))
                    read(c);
                // read() may have closed the connection, so the descriptor is checked again.
                if (c.fd >= 0 && (events & POLLOUT))
                    send(c);
            }
        }
    }

    void poke() { [[maybe_unused]] const ssize_t written = ::write(wake[1], "x", 1); }
};

EndlessAnswerServer::Handler EndlessAnswerServer::oversized(const QByteArray& contentType, const QByteArray& body)
{
    return [contentType, body](const QByteArray& request) {
        const QByteArray path = request.left(request.indexOf('\n'));
        Answer answer;
        answer.head = "HTTP/1.1 200 OK\r\nContent-Type: " + contentType + "\r\nTransfer-Encoding: chunked\r\n\r\n";
        // This path keeps the Answer's own setting of endless, which the other paths switch off.
        if (path.contains("/endless"))
            return answer;
        answer.endless = false;
        if (path.contains("/stated")) {
            // Only the head is sent: it states 2147483648 bytes, one more than a signed 32-bit
            // number holds.
            answer.head = "HTTP/1.1 200 OK\r\nContent-Type: " + contentType + "\r\nContent-Length: 2147483648\r\n\r\n";
        } else if (path.contains("/chunked")) {
            // The size is in hex, so a body of 26 bytes is sent as "1a", the body, then the zero
            // chunk that ends it.
            answer.body = QByteArray::number(body.size(), 16) + "\r\n" + body + "\r\n0\r\n\r\n";
        } else {
            // With neither a length nor chunks, closing the connection is what marks the end of
            // the body.
            answer.head = "HTTP/1.1 200 OK\r\nContent-Type: " + contentType + "\r\nConnection: close\r\n\r\n";
            answer.body = body;
            answer.closeAfter = true;
        }
        return answer;
    };
}

EndlessAnswerServer::EndlessAnswerServer(Handler handler, bool holdAnswers)
    : m_state(std::make_unique<State>())
{
    State& s = *m_state;
    s.handler = std::move(handler);
    s.released = !holdAnswers;
    [[maybe_unused]] const int piped = ::pipe(s.wake);
    setNonBlocking(s.wake[0]);
    s.listenFd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(s.listenFd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(s.listenFd, 64);
    // The port was left at 0, so the kernel picked a free one; it is read back here for url().
    socklen_t length = sizeof address;
    ::getsockname(s.listenFd, reinterpret_cast<sockaddr*>(&address), &length);
    s.port = ntohs(address.sin_port);
    setNonBlocking(s.listenFd);
    s.thread = std::thread([&s] { s.run(); });
}

EndlessAnswerServer::~EndlessAnswerServer()
{
    State& s = *m_state;
    // The flag is set before the wake-up, so the loop sees it. The descriptors are closed only
    // after the join, when the thread can no longer use them.
    s.stop = true;
    s.poke();
    s.thread.join();
    for (State::Connection& c : s.connections) {
        if (c.fd >= 0)
            ::close(c.fd);
    }
    ::close(s.listenFd);
    ::close(s.wake[0]);
    ::close(s.wake[1]);
}

QUrl EndlessAnswerServer::url(const QString& path) const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(m_state->port).arg(path));
}

int EndlessAnswerServer::requestCount() const
{
    return m_state->requests;
}

int EndlessAnswerServer::closedCount() const
{
    std::lock_guard lock(m_state->mutex);
    int closed = 0;
    for (const State::Connection& c : m_state->connections)
        closed += c.fd < 0;
    return closed;
}

qint64 EndlessAnswerServer::pushed() const
{
    return m_state->total;
}

qint64 EndlessAnswerServer::mostPushedOnOneConnection() const
{
    std::lock_guard lock(m_state->mutex);
    qint64 most = 0;
    for (const State::Connection& c : m_state->connections)
        most = std::max(most, c.pushed);
    return most;
}

void EndlessAnswerServer::go()
{
    m_state->released = true;
    m_state->poke();
}

// Returns true once enough connections are held up, meaning closed, or being answered with the
// client's receive window at 0. One closed and one with a shut window satisfy a count of 2.
// Returns false once more than the given bytes were sent in total.
bool EndlessAnswerServer::holdUntilHeldUp(int connections, qint64 bytes)
{
    State& s = *m_state;
    while (s.total <= bytes) {
        {
            std::lock_guard lock(s.mutex);
            int heldUp = 0;
            for (const State::Connection& c : s.connections) {
                if (!c.answering && c.fd >= 0)
                    continue;
                tcp_info info{};
                socklen_t length = sizeof info;
                heldUp += c.fd < 0
                    || (::getsockopt(c.fd, IPPROTO_TCP, TCP_INFO, &info, &length) == 0 && info.tcpi_snd_wnd == 0);
            }
            if (heldUp >= connections)
                return true;
        }
        std::this_thread::yield();
    }
    return false;
}

// Adds the largest receive and send buffers, roughly what the kernel can take in for one
// connection while the client reads nothing: 6291456 and 4194304 give 10485760.
qint64 EndlessAnswerServer::kernelBufferBytes()
{
    return lastNumberIn(QStringLiteral("/proc/sys/net/ipv4/tcp_rmem"))
        + lastNumberIn(QStringLiteral("/proc/sys/net/ipv4/tcp_wmem"));
}

} // namespace testsupport
