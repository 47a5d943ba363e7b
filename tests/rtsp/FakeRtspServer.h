/*
 * A single server thread does the socket reading: Run polls the listener and the open connections,
 * and Parse cuts whole requests out of each connection's buffer, records them and sends what the
 * handler returns. It does this holding m_mutex, so a test sees requests and connections in a
 * consistent state, but a handler that calls a server method taking that lock would deadlock.
 * TestClock supplies time that moves only when told to, while the waiting helpers measure their
 * deadlines in real time. Notes collects session callbacks under a mutex of its own.
 */
#pragma once

// An RTSP server on loopback that answers from the test's own table, records every
// request with the time of the test's clock, and can push bytes (interleaved frames,
// requests of its own) to the client. Also the recorder of a session's notifications.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <strings.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "CClock.h"

namespace rtsp_test {

struct RtspRequest {
    std::string method;
    std::string uri;
    std::string text;  // the whole request
    int cseq = -1;
    int connection = 0;   // 1 for the first connection accepted
    int64_t clockMs = 0;  // the server clock's time when it arrived
    std::map<std::string, std::string> headers;  // lower-case names

    // The name must be given in lower case, as the keys are stored that way. A missing header and
    // an empty one both give an empty string; Has tells them apart.
    std::string Header(const std::string& name) const
    {
        auto it = headers.find(name);
        return it == headers.end() ? std::string() : it->second;
    }
    bool Has(const std::string& name) const { return headers.count(name) > 0; }
};

// A test clock: time stands still until the test moves it; a sleep moves it by the time
// slept. It counts its readings, so a test can wait for a session's loop to look at it.
class TestClock : public rtsp::CClock {
public:
    int64_t NowMs() override
    {
        ++m_reads;
        return m_now.load();
    }
    void SleepMs(int64_t ms) override
    {
        {
            // The lock covers only the list and is released before onSleep runs, so that callback
            // may call Sleeps without deadlock.
            std::lock_guard<std::mutex> lock(m_mutex);
            m_sleeps.push_back(ms);
        }
        m_now += ms;
        if (onSleep) onSleep(ms);
        // A short real pause keeps a loop that sleeps on this clock from spinning and lets other
        // threads run.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    void Advance(int64_t ms) { m_now += ms; }
    // Reads the time without counting it, so the server's time stamps do not disturb WaitReads.
    int64_t Now() const { return m_now.load(); }
    // Waits until the clock was read `count` more times (a session reads it once a pass).
    bool WaitReads(int count, int seconds = 20)
    {
        // The target is relative to the present count: after 10 readings, a count of 2 waits for
        // the 12th. The deadline uses the steady clock because test time may be standing still.
        uint64_t target = m_reads.load() + static_cast<uint64_t>(count);
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        while (m_reads.load() < target) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    std::vector<int64_t> Sleeps()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_sleeps;
    }
    // Runs on the thread that sleeps, after the time has moved. No lock guards it, so set it
    // before another thread uses the clock.
    std::function<void(int64_t)> onSleep;

private:
    std::atomic<int64_t> m_now{1000000};
    std::atomic<uint64_t> m_reads{0};
    std::mutex m_mutex;
    std::vector<int64_t> m_sleeps;
};

// Waits until the condition holds, for at most a generous deadline.
inline bool Eventually(const std::function<bool()>& condition, int seconds = 20)
{
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    // The condition is tested before the deadline, so one that already holds succeeds at once. It
    // runs repeatedly on the caller's thread and has to be cheap and repeatable.
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

class FakeRtspServer {
public:
    // The answer to a request, or nothing to leave it unanswered.
    using Handler = std::function<std::optional<std::string>(const RtspRequest&)>;

    explicit FakeRtspServer(Handler handler, TestClock* clock = nullptr) : m_handler(std::move(handler)), m_clock(clock)
    {
        m_listen = socket(AF_INET, SOCK_STREAM, 0);
        int on = 1;
        setsockopt(m_listen, SOL_SOCKET, SO_REUSEADDR, &on, sizeof(on));
        // The port stays zero, which lets the system choose a free one; getsockname below reads
        // back which it was.
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(m_listen, reinterpret_cast<sockaddr*>(&a), sizeof(a));
        listen(m_listen, 8);
        socklen_t len = sizeof(a);
        getsockname(m_listen, reinterpret_cast<sockaddr*>(&a), &len);
        m_port = ntohs(a.sin_port);
        // Started last, when the socket is listening and the port is known. A client may connect
        // as soon as the constructor returns, since the backlog holds it until the thread accepts.
        m_thread = std::thread([this] { Run(); });
    }
    ~FakeRtspServer()
    {
        // The order matters: the thread sees the flag after its poll of at most 20 ms, and only
        // once it has ended can the sockets be closed without the lock.
        m_run = false;
        m_thread.join();
        for (Connection& c : m_connections)
            if (c.fd >= 0) close(c.fd);
        close(m_listen);
    }
    FakeRtspServer(const FakeRtspServer&) = delete;
    FakeRtspServer& operator=(const FakeRtspServer&) = delete;

    uint16_t Port() const { return m_port; }
    std::string Url(const std::string& path = "cam") const
    {
        return "rtsp://127.0.0.1:" + std::to_string(m_port) + "/" + path;
    }

    // Returns a copy, so the caller can go through it while the server records more.
    std::vector<RtspRequest> Requests()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_requests;
    }
    std::vector<RtspRequest> Requests(const std::string& method)
    {
        std::vector<RtspRequest> out;
        for (const RtspRequest& r : Requests())
            if (r.method == method) out.push_back(r);
        return out;
    }
    size_t Count(const std::string& method) { return Requests(method).size(); }
    // Counts from the start of the recording, not from this call: to wait for a second PLAY, ask
    // for 2.
    bool WaitCount(const std::string& method, size_t count, int seconds = 20)
    {
        return Eventually([&] { return Count(method) >= count; }, seconds);
    }
    int Connections()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Closed connections stay in the list, so this is the number ever accepted.
        return static_cast<int>(m_connections.size());
    }
    // Everything the client sent was read and answered.
    bool WaitIdle()
    {
        return Eventually([&] {
            // The server thread reads and answers under this same lock, so no unread bytes here
            // means that what arrived has been handled. The first part of an unfinished request,
            // already moved to the buffer, does not count as waiting.
            std::lock_guard<std::mutex> lock(m_mutex);
            for (const Connection& c : m_connections) {
                int pending = 0;
                if (c.fd >= 0 && (ioctl(c.fd, FIONREAD, &pending) != 0 || pending > 0)) return false;
            }
            return true;
        });
    }
    // Bytes to the client on the newest connection.
    void Send(const std::string& bytes)
    {
        // The lock also keeps these bytes from landing in the middle of an answer the server
        // thread is sending.
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_connections.empty() && m_connections.back().fd >= 0) SendAll(m_connections.back().fd, bytes);
    }
    void CloseConnection()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_connections.empty() && m_connections.back().fd >= 0) {
            close(m_connections.back().fd);
            // The entry stays with -1 in place of its descriptor, so the numbering holds and Run
            // passes over it.
            m_connections.back().fd = -1;
        }
    }

    // An answer to the request: status line, its CSeq, the given header lines (each
    // ending in CR LF) and a body with its Content-Length.
    static std::string Reply(const RtspRequest& request, int code, const std::string& headers = "",
                             const std::string& body = "", int cseq = -2)
    {
        std::string text = "RTSP/1.0 " + std::to_string(code) + " " + Reason(code) + "\r\n";
        // The default of -2 echoes the request's CSeq; any other value, -1 included, is written as
        // given, which lets a test send a mismatched answer.
        text += "CSeq: " + std::to_string(cseq == -2 ? request.cseq : cseq) + "\r\n" + headers;
        if (!body.empty()) text += "Content-Length: " + std::to_string(body.size()) + "\r\n";
        return text + "\r\n" + body;
    }
    // An interleaved frame.
    static std::string Interleaved(int channel, const std::string& payload)
    {
        // The header is a dollar sign, the channel and a 16-bit length, high byte first: 300 bytes
        // of payload give 0x01 0x2C. The payload must stay below 65536 bytes to fit.
        std::string frame = "$";
        frame += static_cast<char>(channel);
        frame += static_cast<char>(payload.size() >> 8);
        frame += static_cast<char>(payload.size() & 0xFF);
        return frame + payload;
    }

private:
    struct Connection {
        int fd = -1;
        int index = 0;
        // Bytes received but not yet cut into requests; a request may arrive in pieces, or several
        // in one read.
        std::string pending;
    };

    static const char* Reason(int code)
    {
        switch (code) {
        case 200: return "OK";
        case 301: return "Moved Permanently";
        case 302: return "Moved Temporarily";
        case 401: return "Unauthorized";
        case 404: return "Not Found";
        default: return "Status";
        }
    }
    static void SendAll(int fd, const std::string& bytes)
    {
        size_t sent = 0;
        while (sent < bytes.size()) {
            // One send may take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a
            // closed peer into an error return instead of a SIGPIPE that would end the test
            // process.
            ssize_t n = send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) return;
            sent += static_cast<size_t>(n);
        }
    }

    void Run()
    {
        while (m_run) {
            // Rebuilt on each pass because connections come and go; slot 0 is the listener.
            std::vector<pollfd> fds{{m_listen, POLLIN, 0}};
            {
                // Held only while copying the descriptors, so a test can send or close during the
                // poll.
                std::lock_guard<std::mutex> lock(m_mutex);
                for (const Connection& c : m_connections)
                    if (c.fd >= 0) fds.push_back({c.fd, POLLIN, 0});
            }
            // The 20 ms limit bounds how long a stop request or a newly accepted connection waits
            // to be noticed.
            if (poll(fds.data(), fds.size(), 20) <= 0) continue;
            std::lock_guard<std::mutex> lock(m_mutex);
            if (fds[0].revents & POLLIN) {
                int fd = accept(m_listen, nullptr, nullptr);
                if (fd >= 0) m_connections.push_back({fd, static_cast<int>(m_connections.size()) + 1, ""});
            }
            for (size_t i = 1; i < fds.size(); ++i) {
                if (!(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
                // Looked up by descriptor, since closed entries make the positions differ. One
                // closed by the test during the poll is now -1 and matches nothing.
                for (Connection& c : m_connections) {
                    if (c.fd != fds[i].fd) continue;
                    char buf[65536];
                    ssize_t n = recv(c.fd, buf, sizeof(buf), 0);
                    // Zero means the client closed its side, a negative value an error; both
                    // retire the connection.
                    if (n <= 0) {
                        close(c.fd);
                        c.fd = -1;
                        break;
                    }
                    c.pending.append(buf, static_cast<size_t>(n));
                    Parse(c);
                    break;
                }
            }
        }
    }

    void Parse(Connection& c)
    {
        // Loops because one read can bring several requests; it ends when the rest is incomplete.
        for (;;) {
            size_t end = c.pending.find("\r\n\r\n");
            if (end == std::string::npos) return;
            RtspRequest r;
            r.text = c.pending.substr(0, end + 4);
            size_t lineEnd = r.text.find("\r\n");
            std::string line = r.text.substr(0, lineEnd);
            size_t s1 = line.find(' '), s2 = line.rfind(' ');
            r.method = line.substr(0, s1);
            // The URI lies between the first and the last space. A client's answer to a pushed
            // request goes the same way: RTSP/1.0 200 OK is recorded with method RTSP/1.0 and URI
            // 200.
            if (s1 != std::string::npos && s2 > s1) r.uri = line.substr(s1 + 1, s2 - s1 - 1);
            for (size_t pos = lineEnd + 2; pos < end;) {
                size_t next = r.text.find("\r\n", pos);
                std::string header = r.text.substr(pos, next - pos);
                pos = next + 2;
                size_t colon = header.find(':');
                if (colon == std::string::npos) continue;
                std::string name = header.substr(0, colon);
                std::transform(name.begin(), name.end(), name.begin(), ::tolower);
                size_t v = header.find_first_not_of(' ', colon + 1);
                // A repeated header keeps its last value.
                r.headers[name] = v == std::string::npos ? "" : header.substr(v);
            }
            size_t body = r.Has("content-length") ? std::stoul(r.Header("content-length")) : 0;
            // Nothing has been removed from the buffer yet, so when the body is still short the
            // headers are simply parsed again on the next read.
            if (c.pending.size() < end + 4 + body) return;
            r.text = c.pending.substr(0, end + 4 + body);
            c.pending.erase(0, end + 4 + body);
            r.cseq = r.Has("cseq") ? std::stoi(r.Header("cseq")) : -1;
            r.connection = c.index;
            r.clockMs = m_clock ? m_clock->Now() : 0;
            // Recorded before the answer is sent, so a client that has its answer can count on
            // finding the request here.
            m_requests.push_back(r);
            std::optional<std::string> answer = m_handler(r);
            if (answer && c.fd >= 0) SendAll(c.fd, *answer);
        }
    }

    Handler m_handler;
    // Not owned; when given, it must outlive the server thread. Without it the requests carry time
    // 0.
    TestClock* m_clock;
    int m_listen = -1;
    uint16_t m_port = 0;
    std::atomic<bool> m_run{true};
    // Guards the connections and the requests.
    std::mutex m_mutex;
    std::vector<Connection> m_connections;
    std::vector<RtspRequest> m_requests;
    std::thread m_thread;
};

// The notifications of a session, in order; a null description is recorded as "(null)".
struct Notes {
    struct Note {
        std::string method, code, description;
    };
    static void Callback(const char* method, const char* code, const char* description, void* user)
    {
        // The user pointer must be a Notes that outlives the session's callbacks. The texts are
        // copied; method and code must not be null, as only the description is checked.
        auto* notes = static_cast<Notes*>(user);
        std::lock_guard<std::mutex> lock(notes->mutex);
        notes->list.push_back({method, code, description ? description : "(null)"});
    }
    std::vector<Note> All()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return list;
    }
    // An empty code matches any code.
    size_t Count(const std::string& method, const std::string& code = "")
    {
        size_t n = 0;
        for (const Note& note : All())
            if (note.method == method && (code.empty() || note.code == code)) ++n;
        return n;
    }
    bool Wait(const std::string& method, const std::string& code = "", size_t count = 1, int seconds = 20)
    {
        // Earlier notes count too, so waiting for a repeat needs a higher count.
        return Eventually([&] { return Count(method, code) >= count; }, seconds);
    }
    std::mutex mutex;
    std::vector<Note> list;
};

}  // namespace rtsp_test
