/*
 * Carries one media stream from UDP datagrams to whole frames on a callback. Open binds an
 * RTP/RTCP port pair and may ask a STUN server for its public addresses; StartThreads then runs a
 * receive thread and a frame thread until Close joins them. The receive thread punches through
 * NAT, filters senders and hands packets to the subclass's OnRTPPacket. Depacketised units enter
 * through AddFrame into a bounded list under m_lockFrame, the meeting point of the two threads.
 * The frame thread joins units of one timestamp in m_frame, which it uses without a lock, and
 * delivers the result to a raw callback or to OnFrame.
 */
#include "CRTSPClientStream.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <sys/select.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "CLog.h"
#include "CRTSPClientStreamG711A.h"
#include "CRTSPClientStreamG711U.h"
#include "CRTSPClientStreamG7221.h"
#include "CRTSPClientStreamH264.h"
#include "CRTSPStreamOwner.h"
#include "CG7221Codec.h"
#include "SysUtil.h"
#include "TurnMessage.h"

namespace rtsp {

namespace client_stream_detail {
const char* const kModule = "src/RTSPClientStream";
constexpr int kRecvBufferSize = 65536;
constexpr int kRtcpBufferSize = 16384;

// Deadlines use the steady clock, so a change of the system time neither stalls nor hurries
// punching, keep-alive and the byte window.
int64_t SteadyMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

bool SameAddress(const sockaddr_in& a, const sockaddr_in& b)
{
    return a.sin_addr.s_addr == b.sin_addr.s_addr && a.sin_port == b.sin_port;
}

// A named address: a host with port 0 stands for every port of that host.
bool Matches(const sockaddr_in& named, const sockaddr_in& from)
{
    // An entry that is all zero was never filled in, so it names no sender.
    if (named.sin_addr.s_addr == 0 && named.sin_port == 0) return false;
    if (named.sin_addr.s_addr != from.sin_addr.s_addr) return false;
    return named.sin_port == 0 || named.sin_port == from.sin_port;
}

const char* AddressText(const sockaddr_in& a, char* buf, size_t size)
{
    if (!inet_ntop(AF_INET, &a.sin_addr, buf, static_cast<socklen_t>(size))) snprintf(buf, size, "?");
    return buf;
}

bool MakeSocket(int& fd)
{
    fd = socket(AF_INET, SOCK_DGRAM, 0);
    if (fd < 0) return false;
    // select can report a datagram that the kernel then discards; without O_NONBLOCK the following
    // read could hang the thread and with it Close.
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL, 0) | O_NONBLOCK);
    return true;
}

// Units of key pictures and audio (type 1) and recorded units (the file player lists them
// untyped) may start a frame after a drop; other pictures (type 2) need the ones before.
bool StartsAfterDrop(const CRTSPClientStream::FrameInfo& unit) { return unit.nType != 2; }

// What a listed unit holds.
size_t UnitBytes(const CRTSPClientStream::FrameInfo& unit) { return sizeof(unit) + unit.data.capacity(); }

bool Bind(int fd, const std::string& host, uint16_t port)
{
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(port);
    // An empty host, or one that is not a dotted IPv4 address, binds to every interface instead of
    // failing.
    if (host.empty() || inet_pton(AF_INET, host.c_str(), &a.sin_addr) != 1) a.sin_addr.s_addr = htonl(INADDR_ANY);
    return bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof(a)) == 0;
}
}  // namespace client_stream_detail

std::unique_ptr<CRTSPClientStream> CRTSPClientStream::Create(const std::string& name)
{
    // This gate leaves "g7221" as the only name that can reach the last return, so a new codec
    // needs both an entry in Creates and its own line here.
    if (!Creates(name)) return nullptr;
    if (name == "h264") return std::make_unique<CRTSPClientStreamH264>();
    if (name == "pcma") return std::make_unique<CRTSPClientStreamG711A>();
    if (name == "pcmu") return std::make_unique<CRTSPClientStreamG711U>();
    return std::make_unique<CRTSPClientStreamG7221>();
}

bool CRTSPClientStream::Creates(const std::string& name)
{
    return name == "h264" || name == "pcma" || name == "pcmu" || (name == "g7221" && CG7221Codec::IsAvailable());
}

// Room for a 2 MiB frame is taken up front; NextFrame enlarges the buffer only for bigger ones.
CRTSPClientStream::CRTSPClientStream() { m_frame.resize(kFrameBufferSize + kInputPadding); }

// By now the subclass part is gone, while the threads call its OnRTPPacket and OnFrame. A stream
// with running threads therefore has to be closed before its destruction begins; the call here
// releases what is left.
CRTSPClientStream::~CRTSPClientStream() { CRTSPClientStream::Close(); }

int CRTSPClientStream::Snap(const char*) { return 0; }

void CRTSPClientStream::SetFmtp(const char* text) { m_strFmtp = text ? text : ""; }

void CRTSPClientStream::OnFrame(uint32_t, const uint8_t*, int, uint32_t, bool) {}

// Only OpenSockets consults these settings, so they have to be made before Open. The server must
// be a dotted IPv4 address, since no name lookup is done; a refused one leaves STUN off. Success
// also switches punching on.
bool CRTSPClientStream::UseStun(bool use, const char* server, uint16_t port)
{
    m_strStunServer = server ? server : "";
    m_nStunPort = port;
    m_bUseStun = false;
    if (!use) return true;
    in_addr probe{};
    if (!server || port == 0 || inet_pton(AF_INET, server, &probe) != 1) return false;
    m_bUseStun = true;
    m_bPunch = true;
    return true;
}

bool CRTSPClientStream::Open()
{
    if (!m_bUseSockets) return true;
    // Cleared first, so that a STUN request without an answer leaves port 0 and not the mapping of
    // an earlier Open.
    m_addrMappedRtp = sockaddr_in{};
    m_addrMappedRtcp = sockaddr_in{};
    if (!OpenSockets()) {
        // OpenSockets leaves the last port it tried in this field, which must not pass for a bound
        // one.
        m_nLocalRtpPort = 0;
        Close();
        return false;
    }
    RTSP_LOG(CLog::LEVEL_INFO, client_stream_detail::kModule, "local address=%s:%d\n", m_strLocalAddr.c_str(),
             m_nLocalRtpPort);
    // The large RTP buffer (8 MiB requested) absorbs bursts while the receive thread is busy. The
    // system may grant less, and the stream works with whatever it gets.
    int size = 8388608;
    setsockopt(m_nRtpSocket, SOL_SOCKET, SO_RCVBUF, &size, sizeof(size));
    size = client_stream_detail::kRtcpBufferSize;
    setsockopt(m_nRtcpSocket, SOL_SOCKET, SO_RCVBUF, &size, sizeof(size));
    // RecvProc recognises returned punch packets by this number, so it must stay the same while
    // the threads run.
    m_nSSRC = static_cast<uint32_t>(rand());
    return true;
}

bool CRTSPClientStream::OpenSockets()
{
    using namespace client_stream_detail;
    // RTP takes p and RTCP p + 1. With the defaults the pairs run from 40100/40101 to 40498/40499,
    // 200 in all; m_nPortMax itself is never an RTP port. The 32-bit counter cannot wrap near
    // 65535 as a 16-bit one would.
    for (uint32_t p = m_nPortMin; p < m_nPortMax && p + 1 <= 65535; p += 2) {
        if (!MakeSocket(m_nRtpSocket)) {
            RTSP_LOG(CLog::LEVEL_ERROR, kModule, "create dest address,Create socket error: %s", strerror(errno));
            return false;
        }
        if (!MakeSocket(m_nRtcpSocket)) {
            RTSP_LOG(CLog::LEVEL_ERROR, kModule, "create dest address,Create socket error: %s", strerror(errno));
            CloseSockets();
            return false;
        }
        m_nLocalRtpPort = static_cast<uint16_t>(p);
        if (Bind(m_nRtpSocket, m_strLocalAddr, static_cast<uint16_t>(p))
            && Bind(m_nRtcpSocket, m_strLocalAddr, static_cast<uint16_t>(p + 1))) {
            // The requests leave from the media sockets themselves because a NAT mapping belongs
            // to the local port. Failure is tolerated: the mapped address stays zero. With no
            // answer Open blocks for about 8 x 500 ms per socket, 8 seconds for both.
            if (m_bUseStun) {
                StunBind(m_nRtpSocket, m_addrMappedRtp);
                StunBind(m_nRtcpSocket, m_addrMappedRtcp);
            }
            return true;
        }
        // One of the two ports was taken; both sockets go, as the next pass creates a new pair.
        CloseSockets();
    }
    return false;
}

void CRTSPClientStream::CloseSockets()
{
    if (m_nRtpSocket >= 0) close(m_nRtpSocket);
    if (m_nRtcpSocket >= 0) close(m_nRtcpSocket);
    // The -1 marks make a repeated call harmless and tell RecvProc to leave the socket out.
    m_nRtpSocket = -1;
    m_nRtcpSocket = -1;
}

// Returns true once a matching answer arrives, even if it holds no usable IPv4 address; callers
// tell that case by port 0 in mapped.
bool CRTSPClientStream::StunBind(int fd, sockaddr_in& mapped)
{
    using namespace client_stream_detail;
    sockaddr_in server{};
    server.sin_family = AF_INET;
    server.sin_port = htons(m_nStunPort);
    if (inet_pton(AF_INET, m_strStunServer.c_str(), &server.sin_addr) != 1) return false;

    // The request goes without RESPONSE-ADDRESS: the answer comes back to this socket.
    unsigned char request[kTurnHeaderSize];
    int requestLen = 0;
    TurnMsgInit(STUN_BINDING_REQUEST, request, &requestLen);
    unsigned char answer[1024];
    // Every try resends the same request with the same transaction ID, so a late answer to an
    // earlier try still counts.
    for (int attempt = 0; attempt < m_nStunTries; ++attempt) {
        sendto(fd, request, static_cast<size_t>(requestLen), 0, reinterpret_cast<sockaddr*>(&server), sizeof(server));
        fd_set readable;
        FD_ZERO(&readable);
        FD_SET(fd, &readable);
        // Split because the microsecond part must stay below one million: 1500 ms becomes 1 s and
        // 500000 us.
        timeval wait{m_nStunWaitMs / 1000, (m_nStunWaitMs % 1000) * 1000};
        if (select(fd + 1, &readable, nullptr, nullptr, &wait) <= 0) {
            RTSP_LOG(CLog::LEVEL_INFO, kModule, " stun bindrequest timeout");
            continue;
        }
        sockaddr_in from{};
        socklen_t fromLen = sizeof(from);
        // A datagram rejected by the test below uses up one try, and the request is then sent
        // again.
        ssize_t n = recvfrom(fd, answer, sizeof(answer), 0, reinterpret_cast<sockaddr*>(&from), &fromLen);
        // Only the server's answer to this very request counts.
        if (n < kTurnHeaderSize || !SameAddress(from, server) || !TurnMsgCheck(answer, static_cast<int>(n))
            || TurnMsgGetType(answer) != STUN_BINDING_RESPONSE || memcmp(answer + 4, request + 4, 16) != 0)
            continue;
        mapped = sockaddr_in{};
        const unsigned char* attr = TurnMsgFindAttr(answer, static_cast<int>(n), STUN_ATTR_MAPPED_ADDRESS);
        sockaddr_storage address;
        if (attr && TurnMsgGetAddress(answer, static_cast<int>(n), attr, &address) == 0
            && address.ss_family == AF_INET)
            memcpy(&mapped, &address, sizeof(mapped));
        char text[INET_ADDRSTRLEN];
        RTSP_LOG(CLog::LEVEL_INFO, kModule, "MAP ADDRESS = %s:%d\n", AddressText(mapped, text, sizeof(text)),
                 ntohs(mapped.sin_port));
        return true;
    }
    return false;
}

void CRTSPClientStream::StartThreads(bool withReceiveThread)
{
    // A second call while running does nothing; assigning to a std::thread that is still joinable
    // would end the program.
    if (m_bRun.exchange(true)) return;
    m_hFrameThread = std::thread(&CRTSPClientStream::FrameProc, this);
    if (withReceiveThread) m_hRecvThread = std::thread(&CRTSPClientStream::RecvProc, this);
}

void CRTSPClientStream::Close()
{
    // The order matters: the flag stops both loops, the joins wait for them, and only then do the
    // sockets and list go, which the threads use. The receive thread may need one select wait to
    // notice. Close must not be called from a frame callback or OnRTPPacket on these threads,
    // since a thread cannot join itself.
    m_bRun = false;
    if (m_hRecvThread.joinable()) m_hRecvThread.join();
    if (m_hFrameThread.joinable()) m_hFrameThread.join();
    CloseSockets();
    m_lockFrame.Lock();
    m_listFrame.clear();
    m_nListedFrames = 0;
    m_nListedBytes = 0;
    m_bListWaitKey = false;
    m_bRestartDropped = false;
    m_lockFrame.Unlock();
    StopRecord();
}

bool CRTSPClientStream::FromServer(const sockaddr_in& from) const
{
    using client_stream_detail::Matches;
    return Matches(m_addrServerRtp, from) || Matches(m_addrNatRtp, from) || Matches(m_addrRelayRtp, from);
}

// Sends a bare RTP header with no payload. The payload type carries the meaning, and m_nSSRC lets
// the packet be recognised when it comes back.
void CRTSPClientStream::SendControlPacket(int fd, uint8_t payloadType, const sockaddr_in& to)
{
    RTPDataFrame packet;
    packet.m_nPayloadType = payloadType;
    packet.m_nSequence = 1;
    packet.m_nTimestamp = 0;
    packet.m_nSSRC = m_nSSRC;
    packet.SetPayload(nullptr, 0);
    uint8_t bytes[RTPDataFrame::kFixedHeader];
    int n = packet.Encode(bytes, sizeof(bytes));
    sendto(fd, bytes, static_cast<size_t>(n), 0, reinterpret_cast<const sockaddr*>(&to), sizeof(to));
}

// The packet type names the route: 1 server, 2 NAT address, 3 relay. RecvProc reads it from a
// returned packet to set the matching reached flag.
void CRTSPClientStream::SendPunches()
{
    using namespace client_stream_detail;
    struct Target {
        const sockaddr_in* address;
        int socket;
        uint8_t type;
        const char* format;
    } targets[] = {
        {&m_addrServerRtp, m_nRtpSocket, 1, "send pt=1 to %s:%d"},
        {&m_addrServerRtcp, m_nRtcpSocket, 1, "send pt=1to %s:%d"},
        {&m_addrNatRtp, m_nRtpSocket, 2, "send pt=2 to %s:%d"},
        {&m_addrNatRtcp, m_nRtcpSocket, 2, "send pt=2 to %s:%d"},
        {&m_addrRelayRtp, m_nRtpSocket, 3, "send pt=3 to %s:%d"},
        {&m_addrRelayRtcp, m_nRtcpSocket, 3, "send pt=3 to %s:%d"},
    };
    for (const Target& t : targets) {
        // Port 0 means the route was not given.
        if (t.address->sin_port == 0) continue;
        char text[INET_ADDRSTRLEN];
        char line[96];
        snprintf(line, sizeof(line), t.format, AddressText(*t.address, text, sizeof(text)),
                 ntohs(t.address->sin_port));
        RTSP_LOG(CLog::LEVEL_INFO, kModule, "%s", line);
        SendControlPacket(t.socket, t.type, *t.address);
    }
}

// One loop serves punching, both sockets and the byte report. The select wait bounds each idle
// pass, so m_bRun and the punch deadline are looked at again at least that often.
void CRTSPClientStream::RecvProc()
{
    using namespace client_stream_detail;
    std::vector<uint8_t> buffer(kRecvBufferSize);
    ReportScheduling();
    RTSP_LOG(CLog::LEVEL_INFO, kModule, "recv proc start...\n");
    int64_t nextPunch = SteadyMs();
    int64_t nextKeepAlive = nextPunch + m_nKeepAlivePeriodMs;
    // Negative means that no window has been opened yet.
    int64_t windowEnd = -1;
    bool received = false;

    while (m_bRun) {
        int64_t now = SteadyMs();
        // Punching starts at state 2 and ends with the first datagram from a named sender.
        if (m_bPunch && m_nState >= 2 && !received && now >= nextPunch) {
            SendPunches();
            nextPunch += m_nPunchPeriodMs;
            // Missed passes are skipped, not made up in a burst: with a period of 1000, a deadline
            // of 5000 and now at 7300, the next punch is at 8300.
            if (nextPunch <= now) nextPunch = now + m_nPunchPeriodMs;
        }

        fd_set readable;
        FD_ZERO(&readable);
        int top = -1;
        for (int fd : {m_nRtpSocket, m_nRtcpSocket}) {
            if (fd < 0) continue;
            FD_SET(fd, &readable);
            if (fd > top) top = fd;
        }
        timeval wait{m_nWaitMs / 1000, (m_nWaitMs % 1000) * 1000};
        // With no socket open, select gets no set and acts as a plain timed sleep.
        int ready = select(top + 1, top >= 0 ? &readable : nullptr, nullptr, nullptr, &wait);
        if (ready < 0) continue;
        // Read again because select may have waited for the whole period.
        now = SteadyMs();

        if (ready > 0 && m_nRtpSocket >= 0 && FD_ISSET(m_nRtpSocket, &readable)) {
            sockaddr_in from{};
            socklen_t fromLen = sizeof(from);
            ssize_t n = recvfrom(m_nRtpSocket, buffer.data(), buffer.size(), 0, reinterpret_cast<sockaddr*>(&from),
                                 &fromLen);
            // Strangers are dropped before they can count as traffic, draw a keep-alive or end the
            // punching.
            if (n > 0 && !FromServer(from)) {
                ++m_nForeignDatagrams;
            } else if (n > 0) {
                m_nWindowBytes += static_cast<uint32_t>(n);
                // A keep-alive answers arriving data, at most once a period, and goes to the
                // address the datagram really came from, which keeps that NAT path open.
                if (now >= nextKeepAlive) {
                    SendControlPacket(m_nRtpSocket, 1, from);
                    nextKeepAlive = now + m_nKeepAlivePeriodMs;
                }
                if (!m_bPunch || received) {
                    OnRTPPacket(buffer.data(), static_cast<int>(n));
                } else {
                    char text[INET_ADDRSTRLEN];
                    RTSP_LOG(CLog::LEVEL_INFO, kModule, "got = %d,recv a rtp packet from %s:%d, len = %d\n", 0,
                             AddressText(from, text, sizeof(text)), ntohs(from.sin_port), static_cast<int>(n));
                    RTPDataFrame packet;
                    // Our own SSRC marks a punch packet that made the trip; its type selects the
                    // flag, and the packet is sent back to its sender.
                    if (packet.Decode(buffer.data(), static_cast<int>(n)) >= 0 && packet.m_nSSRC == m_nSSRC) {
                        std::atomic<bool>* reached = packet.m_nPayloadType == 3   ? &m_bRelayReached
                                                     : packet.m_nPayloadType == 2 ? &m_bNatReached
                                                     : packet.m_nPayloadType == 1 ? &m_bServerReached
                                                                                  : nullptr;
                        if (reached) {
                            RTSP_LOG(CLog::LEVEL_INFO, kModule, "pt = %d", packet.m_nPayloadType);
                            *reached = true;
                            sendto(m_nRtpSocket, buffer.data(), static_cast<size_t>(n), 0,
                                   reinterpret_cast<sockaddr*>(&from), sizeof(from));
                        } else {
                            OnRTPPacket(buffer.data(), static_cast<int>(n));
                        }
                    }
                    received = true;
                }
            }
        }
        if (ready > 0 && m_nRtcpSocket >= 0 && FD_ISSET(m_nRtcpSocket, &readable)) {
            // The content is not used, but it has to be read: a waiting datagram would make select
            // return at once on every pass and never report a timeout.
            recv(m_nRtcpSocket, buffer.data(), kRtcpBufferSize, 0);
        }
        // The window is handled only in passes where nothing arrived, so a report waits for a gap
        // in the traffic. It opens at the first such pass in state 3.
        if (ready == 0) {
            if (windowEnd < 0) {
                if (m_nState == 3) windowEnd = now + m_nWindowMs;
            } else if (now >= windowEnd) {
                // Reading and zeroing in one step starts the next window without losing bytes.
                uint32_t bytes = m_nWindowBytes.exchange(0);
                if (m_pClient && m_nState >= 3) {
                    char text[16];
                    snprintf(text, sizeof(text), "%u", bytes);
                    m_pClient->PostSysMsg(1, m_nStreamId, "RecvBytes", text);
                }
                m_nLastWindowBytes = bytes;
                windowEnd = now + m_nWindowMs;
            }
        }
    }
    RTSP_LOG(CLog::LEVEL_INFO, kModule, "recv proc exit\n");
}

// Takes ownership of the unit and returns 1 even when it is refused. The cut-off decisions rest on
// m_nListedFrames and m_nListedBytes, which must change together with the list under the lock.
int CRTSPClientStream::AddFrame(std::unique_ptr<FrameInfo> frame)
{
    using namespace client_stream_detail;
    m_lockFrame.Lock();
    uint32_t timestamp = frame->nTimestamp;
    if (m_bListWaitKey && !StartsAfterDrop(*frame)) {
        m_lockFrame.Unlock();
        return 1;
    }
    m_bListWaitKey = false;
    if (m_bRestartDropped) {
        frame->bRestart = 1;
        m_bRestartDropped = false;
    }
    // Only a change of timestamp starts a new frame: three slices at 3000 and one at 3040 count as
    // two.
    if (m_listFrame.empty() || m_listFrame.back()->nTimestamp != timestamp) ++m_nListedFrames;
    // TakeHead subtracts the same measure, so a unit's data must not be resized while it is listed
    // or the total drifts.
    m_nListedBytes += UnitBytes(*frame);
    m_listFrame.push_back(std::move(frame));
    bool dropped = false;
    // Each call removes at least one unit, so the loop ends, if need be with an empty list, as
    // when a single unit exceeds the byte bound.
    while (!m_listFrame.empty() && (m_nListedBytes > m_nMaxListedBytes || m_nListedFrames > m_nMaxListedFrames)) {
        DropToKey();
        dropped = true;
    }
    if (dropped) {
        RTSP_LOG(CLog::LEVEL_WARNING, kModule, " frames come faster than they are decoded: %zu left, %zu bytes",
                 m_nListedFrames, m_nListedBytes);
        // A stream that is behind delivers at once.
        m_bDelivering = true;
    }
    if (!m_bDelivering) {
        // The list cannot be empty here, because only a drop could have emptied it and a drop sets
        // m_bDelivering. Zero stands for "no first timestamp yet".
        if (m_nFirstTimestamp == 0) m_nFirstTimestamp = m_listFrame.front()->nTimestamp;
        // With a prebuffer of 1000 and a first timestamp of 5000, a unit at 6000 still waits and
        // one at 6001 starts delivery. A timestamp that jumps back, or 100 listed units, starts it
        // too.
        if (timestamp < m_nFirstTimestamp || timestamp - m_nFirstTimestamp > m_nPrebufferMs
            || m_listFrame.size() >= kMaxListed)
            m_bDelivering = true;
    }
    m_nLastTimestamp = timestamp;
    m_lockFrame.Unlock();
    return 1;
}

std::unique_ptr<CRTSPClientStream::FrameInfo> CRTSPClientStream::TakeHead()
{
    std::unique_ptr<FrameInfo> unit = std::move(m_listFrame.front());
    m_listFrame.pop_front();
    // The frame count falls only when the last unit of its timestamp leaves.
    if (m_listFrame.empty() || m_listFrame.front()->nTimestamp != unit->nTimestamp) --m_nListedFrames;
    m_nListedBytes -= client_stream_detail::UnitBytes(*unit);
    return unit;
}

// Needs a non-empty list. For units (timestamp/type) 100/1, 100/1, 140/2, 180/2, 220/1 it removes
// the first four and stops at 220.
void CRTSPClientStream::DropToKey()
{
    uint32_t timestamp = m_listFrame.front()->nTimestamp;
    bool restart = TakeHead()->bRestart != 0;
    while (!m_listFrame.empty()) {
        const FrameInfo& head = *m_listFrame.front();
        // The timestamp test prevents a stop inside a picture: a type 1 unit with the timestamp
        // just dropped is the rest of a frame whose start is gone.
        if (head.nTimestamp != timestamp && client_stream_detail::StartsAfterDrop(head)) break;
        timestamp = head.nTimestamp;
        if (TakeHead()->bRestart) restart = true;
    }
    // A restart mark goes on with the units kept.
    if (restart && !m_listFrame.empty()) m_listFrame.front()->bRestart = 1;
    else if (restart) m_bRestartDropped = true;
    m_bListWaitKey = m_listFrame.empty();
    // The frame thread may already hold the first units of a dropped frame; NextFrame discards
    // them on seeing this flag.
    m_bFrameCut = true;
}

// A frame counts as complete only when a unit with another timestamp follows, so the newest one
// stays in m_frame across calls. Since m_frame has no lock, only one thread may call this.
bool CRTSPClientStream::NextFrame(bool& behind)
{
    for (;;) {
        std::unique_ptr<FrameInfo> unit;
        m_lockFrame.Lock();
        if (m_bFrameCut) {
            m_bFrameCut = false;
            m_nFrameLen = 0;
        }
        size_t n = m_listFrame.size();
        bool complete = false;
        if (n >= 1 && m_bDelivering) {
            const FrameInfo& head = *m_listFrame.front();
            // The unit that ends a frame stays listed for the next call. Requiring a non-empty
            // buffer lets a single unit above the bound through alone; otherwise it could never be
            // taken.
            if (m_nFrameLen > 0
                && (head.nTimestamp != m_nFrameTimestamp
                    || static_cast<size_t>(m_nFrameLen) + static_cast<size_t>(head.nLen) > m_nMaxFrameBytes)) {
                complete = true;
            } else {
                unit = TakeHead();
            }
        }
        // Behind: more than six frames wait (units would count every slice).
        behind = m_nListedFrames > 6;
        // The unit taken is owned here, so the copy below runs without holding up AddFrame.
        m_lockFrame.Unlock();
        if (complete) return true;
        if (!unit) return false;

        if (m_nFrameLen == 0) m_nFrameTimestamp = unit->nTimestamp;
        if (unit->bRestart) m_bRestartPending = true;
        // The padding is included so that Deliver can always write its zeros behind the frame.
        size_t need = static_cast<size_t>(m_nFrameLen) + static_cast<size_t>(unit->nLen) + kInputPadding;
        if (need > m_frame.size()) m_frame.resize(need);
        memcpy(m_frame.data() + m_nFrameLen, unit->data.data(), static_cast<size_t>(unit->nLen));
        m_nFrameLen += unit->nLen;
        // The last unit joined decides the type of the whole frame.
        m_nFrameType = unit->nType;
    }
}

// The receiver gets a pointer into m_frame, which the next frame overwrites, so it must copy what
// it wants to keep. A raw callback replaces OnFrame: the frame goes to one or the other.
void CRTSPClientStream::Deliver(bool behind)
{
    // Clears what a longer, earlier frame left there, so a decoder reading past the end finds
    // zeros.
    memset(m_frame.data() + m_nFrameLen, 0, kInputPadding);
    uint32_t timestamp = m_nFrameTimestamp;
    if (m_pfnRawFrame)
        m_pfnRawFrame(m_pInfo ? m_pInfo->pUser : nullptr, static_cast<int>(m_nFrameType), m_frame.data(),
                      m_nFrameLen, timestamp);
    else
        OnFrame(m_nFrameType, m_frame.data(), m_nFrameLen, timestamp, behind);
    // Must come after the callback and before the next NextFrame, which would otherwise find the
    // old frame complete again.
    m_nFrameLen = 0;

    if (m_bRestartPending) {
        // Without this, a jump back would silence the reports: after one at 60000 the next needs
        // more than 61000, which playback resumed at 10000 would reach only 51 seconds later.
        m_nNextPosReport = 0;
        m_bRestartPending = false;
    }
    m_bGotFrame = true;
    if (m_bReportPos && timestamp > m_nNextPosReport) {
        // The comparison guards the unsigned subtraction, which would turn a timestamp before the
        // base into a huge position.
        if (m_pClient && timestamp > m_nBaseTime) m_pClient->OnPlayPosition(timestamp - m_nBaseTime);
        m_nNextPosReport = timestamp + 1000;
    }
}

// Does the frame thread's work on the caller's thread, so it must not run beside that thread.
int CRTSPClientStream::DeliverFrames()
{
    int delivered = 0;
    bool behind = false;
    while (NextFrame(behind)) {
        Deliver(behind);
        ++delivered;
    }
    return delivered;
}

void CRTSPClientStream::FrameProc()
{
    if (m_strMediaType == "audio") ReportScheduling();
    // One frame a pass, so that a stop waits for the frame in hand only.
    while (m_bRun) {
        bool behind = false;
        // The list has no wake-up signal; an idle thread looks again every 10 ms.
        if (NextFrame(behind)) Deliver(behind);
        else std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

void CRTSPClientStream::CheckSequence(uint16_t sequence)
{
    if (m_bCheckSeq) {
        // The first packet has no predecessor to compare with. A gap counts as one loss whatever
        // its size: if 14 follows 10, the counter rises by one and 15 is expected next.
        if (m_nPackets > 0 && sequence != m_nExpectedSeq) {
            ++m_nLostPackets;
            RTSP_LOG(CLog::LEVEL_WARNING, client_stream_detail::kModule, "Lost a packet");
        }
        // Sequence numbers are 16 bits wide, so 0 follows 65535.
        m_nExpectedSeq = (sequence + 1u) % 65536u;
    }
    ++m_nPackets;
}

uint32_t CRTSPClientStream::TimestampMs(uint32_t rtpTimestamp) const
{
    if (m_nClockRate == 0) return 0;
    // The product needs 64 bits: at 90000 Hz a timestamp of 450000 gives 5000 ms, but from 4294968
    // on, times 1000 no longer fits in 32 bits.
    return static_cast<uint32_t>(static_cast<uint64_t>(rtpTimestamp) * 1000u / m_nClockRate);
}

void CRTSPClientStream::StartRecord() { SetRecordMark(true); }

void CRTSPClientStream::StopRecord() { SetRecordMark(false); }

// Starting and stopping both zero the duration, so RecordDuration has to be read before StopRecord
// or Close.
void CRTSPClientStream::SetRecordMark(bool on)
{
    m_lockRecordMark.Lock();
    m_bRecording = on;
    m_bRecordStarted = false;
    m_nRecordLastTs = 0;
    m_nRecordDuration = 0;
    m_lockRecordMark.Unlock();
}

uint32_t CRTSPClientStream::RecordDuration()
{
    m_lockRecordMark.Lock();
    uint32_t duration = m_nRecordDuration;
    m_lockRecordMark.Unlock();
    return duration;
}

// The lock is held through the hand-off, so once StopRecord has returned no further frame reaches
// the client.
void CRTSPClientStream::RecordFrame(uint32_t type, const uint8_t* bytes, int length, uint32_t timestamp)
{
    m_lockRecordMark.Lock();
    if (m_bRecording && m_pClient) {
        // Video waits for a key picture, as a recording that began with another could not be
        // decoded from its start; other media begin with the next frame.
        if (!m_bRecordStarted && (m_strMediaType != "video" || type == 1)) {
            m_bRecordStarted = true;
            m_nRecordLastTs = timestamp;
        }
        if (m_bRecordStarted) {
            auto frame = std::make_unique<MediaFrameStruct>();
            frame->nStreamId = m_nStreamId;
            frame->nCodec = m_nCodecFourCC;
            frame->nTimestamp = timestamp;
            frame->nLen = length;
            // A copy, because the recorder's frame may outlive the caller's buffer.
            frame->data.assign(bytes, bytes + length);
            m_pClient->AddRecordFrame(std::move(frame));
            // Steps back add nothing: 1000, 1040, 500, 540 gives 40 + 0 + 40 = 80 ms.
            if (m_nRecordLastTs < timestamp) m_nRecordDuration += timestamp - m_nRecordLastTs;
            m_nRecordLastTs = timestamp;
        }
    }
    m_lockRecordMark.Unlock();
}

}  // namespace rtsp
