/*
 * Relays bytes both ways between clients on a loopback port and one upstream server port, with a
 * single background thread that polls every socket. The constructor binds and listens before it
 * starts that thread, so port() can be used at once. The thread alone touches the connection pairs
 * while it runs; other threads reach it through three atomic flags, which it looks at once per
 * loop turn. The destructor ends the thread first and cleans up afterwards.
 */
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <thread>
#include <vector>

// A TCP relay on loopback in front of an RTSP server, on a thread of its own. freeze() makes the
// server look hung: nothing more is read from or passed to either side, connections stay open.
class FreezableProxy {
public:
    explicit FreezableProxy(uint16_t upstreamPort)
        : m_upstream(upstreamPort)
    {
        m_listen = socket(AF_INET, SOCK_STREAM, 0);
        int on = 1;
        setsockopt(m_listen, SOL_SOCKET, SO_REUSEADDR, &on, sizeof(on));
        // Port 0 lets the kernel pick a free port; getsockname() below reads back which one it
        // was.
        sockaddr_in a = loopback(0);
        bind(m_listen, reinterpret_cast<sockaddr*>(&a), sizeof(a));
        listen(m_listen, 8);
        socklen_t length = sizeof(a);
        getsockname(m_listen, reinterpret_cast<sockaddr*>(&a), &length);
        m_port = ntohs(a.sin_port);
        m_thread = std::thread([this] { run(); });
    }
    ~FreezableProxy()
    {
        // The loop sees the flag after at most one poll timeout when idle. The join must come
        // before closeAll(), because m_pairs has no lock and belongs to the thread until then.
        m_run = false;
        m_thread.join();
        closeAll();
        close(m_listen);
    }
    FreezableProxy(const FreezableProxy&) = delete;
    FreezableProxy& operator=(const FreezableProxy&) = delete;

    uint16_t port() const { return m_port; }
    void freeze() { m_frozen = true; }
    // Thaws and drops every connection, for the next run.
    void reset()
    {
        // A handshake with run(), which closes the pairs and then clears the flag. Thawing only
        // after that keeps bytes held back in the old connections from being relayed.
        m_resetAsked = true;
        while (m_resetAsked)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        m_frozen = false;
    }

private:
    struct Pair {
        int client;
        int server;
    };
    static sockaddr_in loopback(uint16_t port)
    {
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = htons(port);
        return a;
    }
    void closeAll()
    {
        for (const Pair& p : m_pairs) {
            close(p.client);
            close(p.server);
        }
        m_pairs.clear();
    }
    void run()
    {
        std::vector<char> buffer(65536);
        while (m_run) {
            if (m_resetAsked) {
                closeAll();
                m_resetAsked = false;
            }
            // Slot 0 is the listener; pair k takes slots 2k+1 (client) and 2k+2 (server). While
            // frozen only the listener is polled, so new connections are still accepted but carry
            // nothing.
            std::vector<pollfd> fds{{m_listen, POLLIN, 0}};
            if (!m_frozen)
                for (const Pair& p : m_pairs) {
                    fds.push_back({p.client, POLLIN, 0});
                    fds.push_back({p.server, POLLIN, 0});
                }
            // The 5 ms timeout bounds how long an idle loop takes to notice a changed flag.
            if (poll(fds.data(), fds.size(), 5) <= 0)
                continue;
            if (fds[0].revents & POLLIN) {
                int client = accept(m_listen, nullptr, nullptr);
                int server = socket(AF_INET, SOCK_STREAM, 0);
                sockaddr_in a = loopback(m_upstream);
                if (client >= 0 && connect(server, reinterpret_cast<sockaddr*>(&a), sizeof(a)) == 0)
                    m_pairs.push_back({client, server});
                else {
                    close(client);
                    close(server);
                }
            }
            // Sized after the accept, so a pair added in this turn has an entry here but no poll
            // slot yet. It was appended, so the slots of older pairs still match.
            std::vector<bool> closed(m_pairs.size(), false);
            for (size_t i = 1; i < fds.size(); ++i) {
                if (!(fds[i].revents & (POLLIN | POLLHUP | POLLERR)))
                    continue;
                // Slots 3 and 4 both give index 1, the second pair.
                const Pair& p = m_pairs[(i - 1) / 2];
                const int from = fds[i].fd, to = from == p.client ? p.server : p.client;
                ssize_t n = recv(from, buffer.data(), buffer.size(), 0);
                // Zero means the peer closed and a negative value an error; either one ends both
                // sides of the pair.
                if (n <= 0)
                    closed[(i - 1) / 2] = true;
                for (ssize_t sent = 0; n > 0 && sent < n;) {
                    // send() may take only part of the data, hence the loop. MSG_NOSIGNAL turns a
                    // write to a closed peer into an error instead of a SIGPIPE that would end the
                    // process.
                    ssize_t s = send(to, buffer.data() + sent, size_t(n - sent), MSG_NOSIGNAL);
                    if (s <= 0)
                        break;
                    sent += s;
                }
            }
            // Backwards, so an erase does not shift the indices still to be visited.
            for (size_t i = closed.size(); i-- > 0;)
                if (closed[i]) {
                    close(m_pairs[i].client);
                    close(m_pairs[i].server);
                    m_pairs.erase(m_pairs.begin() + long(i));
                }
        }
    }

    uint16_t m_upstream;
    uint16_t m_port = 0;
    int m_listen = -1;
    std::vector<Pair> m_pairs;
    std::atomic<bool> m_run{true};
    std::atomic<bool> m_frozen{false};
    std::atomic<bool> m_resetAsked{false};
    std::thread m_thread;
};
