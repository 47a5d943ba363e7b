#pragma once

// Loopback UDP sockets and event waits for the stream tests.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/select.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <thread>

#include "RtpPackets.h"

namespace rtsp_test {

class UdpSocket {
public:
    explicit UdpSocket(uint16_t port = 0)
    {
        m_fd = socket(AF_INET, SOCK_DGRAM, 0);
        sockaddr_in a = Loopback(port);
        bind(m_fd, reinterpret_cast<sockaddr*>(&a), sizeof(a));
        socklen_t len = sizeof(a);
        // Port 0 makes the kernel choose a free port at bind, so the real number has to be read
        // back; it arrives in network byte order.
        getsockname(m_fd, reinterpret_cast<sockaddr*>(&a), &len);
        m_port = ntohs(a.sin_port);
    }
    ~UdpSocket() { close(m_fd); }
    // A copy would close the same descriptor a second time.
    UdpSocket(const UdpSocket&) = delete;
    UdpSocket& operator=(const UdpSocket&) = delete;

    static sockaddr_in Loopback(uint16_t port)
    {
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(port);
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        return a;
    }
    uint16_t Port() const { return m_port; }
    sockaddr_in Address() const { return Loopback(m_port); }
    void SendTo(uint16_t port, const Bytes& data) const
    {
        sockaddr_in a = Loopback(port);
        sendto(m_fd, data.data(), data.size(), 0, reinterpret_cast<sockaddr*>(&a), sizeof(a));
    }
    // One datagram, waiting at most timeoutMs (0: only what is already queued).
    bool Receive(Bytes& out, int timeoutMs, sockaddr_in* from = nullptr) const
    {
        fd_set readable;
        FD_ZERO(&readable);
        FD_SET(m_fd, &readable);
        // 1500 ms becomes 1 s and 500000 microseconds.
        timeval wait{timeoutMs / 1000, (timeoutMs % 1000) * 1000};
        if (select(m_fd + 1, &readable, nullptr, nullptr, &wait) <= 0) return false;
        // Larger than any UDP payload, so nothing is cut off; the buffer then shrinks to the bytes
        // received, and an empty datagram still returns true.
        out.resize(65536);
        sockaddr_in sender{};
        socklen_t len = sizeof(sender);
        ssize_t n = recvfrom(m_fd, out.data(), out.size(), 0, reinterpret_cast<sockaddr*>(&sender), &len);
        if (n < 0) return false;
        out.resize(static_cast<size_t>(n));
        if (from) *from = sender;
        return true;
    }
    int Drain() const
    {
        int count = 0;
        Bytes b;
        while (Receive(b, 0)) ++count;
        return count;
    }

private:
    int m_fd = -1;
    uint16_t m_port = 0;
};

// Waits until the condition holds, for at most a generous deadline.
inline bool WaitFor(const std::function<bool()>& condition, int seconds = 20)
{
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    // The condition is tested before the deadline, so it runs at least once.
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

}  // namespace rtsp_test
