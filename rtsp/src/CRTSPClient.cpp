/*
 * Runs an RTSP session as a client, records its streams to a file and plays such files back. Play
 * starts a thread that connects and then works in passes: take the next queued request, wait in
 * select, parse what arrived and let each reply queue the request that follows, from DESCRIBE over
 * one SETUP per stream to PLAY. One request is pending at a time and is matched to its reply by
 * CSeq. m_lockStream guards the streams and session strings shared with the owner's calls; CLock
 * is not recursive, so the helpers rely on the caller's hold.
 */
#include "CRTSPClient.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <strings.h>
#include <sys/select.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <set>
#include <span>

#include "CClock.h"
#include "CLog.h"
#include "CRTSPClientStreamH264.h"
#include "CRTSPMessage.h"
#include "CSDPContent.h"
#include "SysUtil.h"
#include "TextUtil.h"

namespace rtsp {

namespace rtsp_client_detail {
const char* const kModule = "src/RTSPClient";
// The methods listed when the server itself sends OPTIONS.
const char* const kPublic[] = {"DESCRIBE", "OPTIONS", "PAUSE", "PLAY", "SETUP", "RECORD", "ANNOUNCE", "TEARDOWN"};

// Holds a CLock for a scope, so early returns release it. Taking the same lock again inside that
// scope would block the thread on itself.
class LockHold {
public:
    explicit LockHold(CLock& lock) : m_lock(lock) { m_lock.Lock(); }
    ~LockHold() { m_lock.Unlock(); }
    LockHold(const LockHold&) = delete;
    LockHold& operator=(const LockHold&) = delete;

private:
    CLock& m_lock;
};

// Message text for the log: the value of an Authorization line is left out.
std::string LoggableText(const char* text, size_t length)
{
    std::string out(text, length);
    // Looks only behind line feeds, so the first line, which holds the request or status, is kept
    // as it is.
    for (size_t pos = 0; (pos = out.find('\n', pos)) != std::string::npos;) {
        ++pos;
        if (out.size() - pos >= 14 && strncasecmp(out.c_str() + pos, "Authorization:", 14) == 0) {
            size_t end = out.find('\r', pos);
            if (end == std::string::npos) end = out.size();
            // The 14 bytes of the name and colon stay: "Authorization: Digest x" becomes
            // "Authorization: ...". Without a CR the rest of the text goes too.
            out.replace(pos + 14, end - pos - 14, " ...");
        }
    }
    return out;
}

std::string ErrorText(int error)
{
    char buf[128];
    // This is the GNU form of strerror_r, which returns the address of the text and may leave buf
    // unused; the text is copied into the string before buf goes out of scope.
    return strerror_r(error, buf, sizeof(buf));
}

// An IPv4 address for a dotted address or a host name.
bool ResolveHost(const std::string& host, in_addr& out)
{
    if (inet_pton(AF_INET, host.c_str(), &out) == 1) return true;
    addrinfo hints{};
    // Asking for IPv4 only is what makes the cast of the first result to sockaddr_in valid.
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0 || !found) return false;
    out = reinterpret_cast<sockaddr_in*>(found->ai_addr)->sin_addr;
    freeaddrinfo(found);
    return true;
}

sockaddr_in MakeAddress(const in_addr& host, int port)
{
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr = host;
    a.sin_port = htons(static_cast<uint16_t>(port));
    return a;
}

// A URL in the form requests carry it (no user information), for comparisons.
std::string NormalisedUrl(const std::string& text)
{
    CURI uri;
    // Text that is no URL is returned unchanged, so two such texts still compare byte by byte.
    if (uri.Decode(text.c_str(), static_cast<int>(text.size())) < 1) return text;
    return uri.Encode();
}

// Port 0 means that the URL named none; with the default filled in, a URL with the default port
// written out compares equal to one without.
uint16_t EffectivePort(const CURI& uri) { return uri.m_nPort ? uri.m_nPort : CRTSPClient::kDefaultPort; }

std::string Decimal(int64_t value) { return std::to_string(value); }

// A peer's first line as a log line and a notification may carry it: cut short, with every
// byte that is not printable ASCII as '?'.
std::string FirstLine(const char* text, size_t length)
{
    // An answer "HTTP/1.1 400 Bad Request" with its header lines gives just that first line; a tab
    // or an escape byte in it would show as '?'.
    constexpr size_t kShown = 120;
    std::string line;
    for (size_t i = 0; i < length && text[i] != '\r' && text[i] != '\n' && line.size() < kShown; ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        line += c >= 0x20 && c < 0x7F ? static_cast<char>(c) : '?';
    }
    return line;
}

// Whether the bytes a peer sent can start an RTSP message (a status or request line, whole or
// cut short) or an interleaved frame.
bool StartsRtsp(const char* text, size_t length)
{
    static const char kVersion[] = "RTSP/";
    if (length == 0) return false;
    // Comparing at most the bytes present accepts a cut version too: "RT" matches the first two
    // letters. A '$' opens an interleaved frame.
    if (text[0] == '$' || strncmp(text, kVersion, std::min(length, sizeof(kVersion) - 1)) == 0) return true;
    const char* end = std::find_if(text, text + length, [](char c) { return c == '\r' || c == '\n'; });
    // Anything else can only be a request line, so the first line gets a blank line behind it and
    // the message decoder decides.
    const std::string head = std::string(text, end) + "\r\n\r\n";
    CRTSPMessage message;
    return message.Decode(head.c_str(), static_cast<int>(head.size())) >= 1;
}

// The system texts of a peer that closed, and of one whose message outgrew the buffer.
const char* const kPeerClosed = "connection closed by the peer";
const char* const kMessageTooLong = "message longer than the receive buffer";

// Takes the oldest entry of a queue guarded by lock; false when it is empty.
template <class T> bool TakeFront(CLock& lock, std::deque<T>& queue, T& out)
{
    // The entry is moved out under the lock and handled after it is released, so the producers are
    // not held up meanwhile.
    lock.Lock();
    bool has = !queue.empty();
    if (has) {
        out = std::move(queue.front());
        queue.pop_front();
    }
    lock.Unlock();
    return has;
}
}  // namespace rtsp_client_detail

using rtsp_client_detail::LockHold;

CRTSPClient::CRTSPClient() : m_pClock(&CClock::System()), m_pSendBuf(kBufferSize), m_pRecvBuf(kRecvBufferSize)
{
    if (pipe(m_wakePipe) == 0) {
        for (int fd : m_wakePipe) {
            // Both ends must not block: DrainWake reads until the pipe is empty, and Queue writes
            // without caring whether it is full.
            fcntl(fd, F_SETFL, fcntl(fd, F_GETFL, 0) | O_NONBLOCK);
            fcntl(fd, F_SETFD, FD_CLOEXEC);
        }
    } else {
        // Without a pipe the client still works, but a queued request waits until select returns
        // for another reason or times out.
        m_wakePipe[0] = m_wakePipe[1] = -1;
    }
    // Started last, because this thread can call Play, and the play thread uses the pipe set up
    // above.
    m_hControlThread = std::thread(&CRTSPClient::ControlThread, this);
}

CRTSPClient::~CRTSPClient()
{
    RTSP_LOG(CLog::LEVEL_INFO, rtsp_client_detail::kModule, " CRTSPClient release 1");
    Stop();
    {
        // The flag changes under the mutex of the condition variable; otherwise the control thread
        // could test it, miss the notification and sleep for a full poll interval.
        std::lock_guard<std::mutex> lock(m_controlWait);
        m_bControlRun = false;
    }
    m_controlWake.notify_all();
    if (m_hControlThread.joinable()) m_hControlThread.join();
    CloseSocket();
    // The pipe is closed after the threads are joined, since Queue writes to it and LoopPass
    // selects on it.
    for (int fd : m_wakePipe)
        if (fd >= 0) close(fd);
    LockHold sys(m_lockSysMsg);
    m_listSysMsg.clear();
}

int64_t CRTSPClient::Now() { return m_pClock->NowMs(); }

void CRTSPClient::Notify(const char* method, const char* code, const char* description)
{
    OnNotify(method, code, description);
}

void CRTSPClient::OnNotify(const char* method, const char* code, const char* description)
{
    if (m_pfnNotify) m_pfnNotify(method, code, description, m_pUser);
}

void CRTSPClient::Flush(Notifications& out)
{
    // RunConnection calls this between passes, when the locks of the pass are released; a handler
    // that calls a method taking m_lockStream would otherwise block on it. The three strings are
    // method, code and description.
    for (const Notification& n : out) Notify(n[0].c_str(), n[1].c_str(), n[2].c_str());
    out.clear();
}

// ---- Streams ---------------------------------------------------------------------------

RTSPStreamInfo* CRTSPClient::CreateStream(const char* name)
{
    // An unknown name gives no stream and a null result, which the callers treat as media to leave
    // out.
    std::unique_ptr<CRTSPClientStream> stream = CRTSPClientStream::Create(name ? name : "");
    if (!stream) return nullptr;
    stream->m_pClient = this;
    stream->UseStun(m_bUseStun, m_strStunServer.c_str(), m_nStunPort);
    auto* info = new RTSPStreamInfo;
    info->pUser = m_pUser;
    stream->m_nStreamId = static_cast<int32_t>(m_nNextStreamId++);
    stream->m_pfnAudioFrame = m_pfnAudioFrame;
    stream->m_pfnVideoFrame = m_pfnVideoFrame;
    stream->m_pInfo = info;
    // From here the info owns the stream and DestroyStream frees both. The info is not in
    // m_listStream yet; the caller adds it after Open has succeeded.
    info->pStream = stream.release();
    return info;
}

void CRTSPClient::DestroyStream(RTSPStreamInfo* info)
{
    if (!info) return;
    if (info->pStream) {
        // A stream that goes while recording leaves the recording with it.
        m_listRecordStream.erase(std::remove(m_listRecordStream.begin(), m_listRecordStream.end(), info->pStream),
                                 m_listRecordStream.end());
        // Recording and the stream's own work end before the object is deleted. The entry in
        // m_listStream is left to the caller, as DestroyAllStreams does by clearing the list.
        info->pStream->StopRecord();
        info->pStream->Close();
        delete info->pStream;
    }
    delete info;
}

void CRTSPClient::DestroyAllStreams()
{
    for (RTSPStreamInfo* info : m_listStream) DestroyStream(info);
    m_listStream.clear();
}

CRTSPClientStream* CRTSPClient::StreamByControlUrl(const std::string& url)
{
    // Only the stream's side is normalised here, so url must already be in the encoded form that a
    // request's URI gives.
    for (RTSPStreamInfo* info : m_listStream)
        if (rtsp_client_detail::NormalisedUrl(info->pStream->m_strControlUrl) == url) return info->pStream;
    return nullptr;
}

bool CRTSPClient::MediaAlive()
{
    for (RTSPStreamInfo* info : m_listStream) {
        CRTSPClientStream* s = info->pStream;
        // Stream states go up with the session: 0 is not set up, 1 has its SETUP queued, 2 has the
        // SETUP reply and 3 has the PLAY reply. Only state 3 can count as alive.
        if (s->m_nState == 3 && (s->m_nLastWindowBytes > 0 || s->m_bGotFrame)) return true;
    }
    return false;
}

void CRTSPClient::PostSysMsg(int type, int32_t streamId, const char* name, const char* text)
{
    RTSP_LOG(CLog::LEVEL_INFO, rtsp_client_detail::kModule, " stream notify sys msg");
    SysMsg msg;
    (void)type;  // every stream message is of type 1
    msg.nStreamId = streamId;
    msg.strName = name ? name : "";
    msg.strText = text ? text : "";
    // Takes m_lockSysMsg alone; the play thread picks up one message per pass in LoopPass and
    // decides there what it means.
    LockHold sys(m_lockSysMsg);
    m_listSysMsg.push_back(std::move(msg));
}

// ---- Owner operations ------------------------------------------------------------------

int CRTSPClient::Play(const char* url)
{
    using namespace rtsp_client_detail;
    RTSP_LOG(CLog::LEVEL_INFO, kModule, "palyurl=%s", url ? WithoutUserInfo(url).c_str() : "");
    // The previous play thread must be joined before m_hPlayThread is assigned again: assigning to
    // a joinable std::thread ends the process.
    Stop();
    m_strLocalAddr.clear();
    m_tNextKeepAlive = -1;
    m_rangeStart = m_rangeEnd = Range::nptrange();

    CURI uri;
    if (!url || uri.Decode(url, static_cast<int>(strlen(url))) < 1) {
        RTSP_LOG(CLog::LEVEL_ERROR, kModule, "parse url error,RUL=%s", url ? WithoutUserInfo(url).c_str() : "");
        CloseSocket();
        return 0;
    }
    // The address carries reserved characters of the password as percent-escapes, which the
    // parser keeps as written (the user comes decoded).
    m_strUser = uri.m_strUser;
    m_strPassword = PercentDecode(uri.m_strPassword);
    uri.m_strUser.clear();
    uri.m_strPassword.clear();
    // m_uri is kept without user information, so the log lines and requests built from it carry
    // none; the credentials live on in m_strUser, m_strPassword and m_auth.
    m_uri = uri;
    m_auth.SetCredentials(m_strUser, m_strPassword);
    m_auth.Clear();
    m_nAuthRetry = 0;
    m_nRedirects = 0;

    // Set before the thread starts, because its loop tests the flag and would otherwise end at
    // once.
    m_bPlayRun = true;
    {
        std::lock_guard<std::mutex> lock(m_playEndLock);
        m_bPlayThreadDone = false;
    }
    m_hPlayThread = std::thread(&CRTSPClient::PlayThread, this);
    // A result of 1 means that the address was readable and the thread runs. Whether the server
    // answers is told later through notifications.
    return 1;
}

void CRTSPClient::Stop()
{
    using namespace rtsp_client_detail;
    // Play leaves the state at STATE_STOPPED until the first SETUP reply, so stopping before that
    // sends no TEARDOWN and does not wait.
    if (m_nState != STATE_STOPPED) {
        bool teardown = false;
        {
            LockHold streams(m_lockStream);
            // A TEARDOWN is of use only while the play thread runs, since that thread is the one
            // that sends it.
            bool running = m_hPlayThread.joinable() && m_bPlayRun;
            if (!m_strControlUrl.empty() && running) {
                SendTeardown();
                teardown = true;
            }
            m_nNextChannel = 0;
        }
        // The wait must happen after m_lockStream is released, because the play thread needs that
        // lock to handle the reply.
        if (teardown) {
            // The play thread sends it meanwhile; its reply ends the thread.
            std::unique_lock<std::mutex> lock(m_playEndLock);
            // The predicate also covers a thread that ended before this wait began. When the time
            // runs out, Stop goes on without the reply.
            m_playEnded.wait_for(lock, std::chrono::milliseconds(m_nStopWaitMs), [this] { return m_bPlayThreadDone; });
        }
        LockHold streams(m_lockStream);
        m_strSession.clear();
    }
    m_bPlayRun = false;
    // Stop must not be called on the play thread, for example from a notification handler, since a
    // thread cannot join itself.
    if (m_hPlayThread.joinable()) m_hPlayThread.join();

    // Recording ends while the streams still exist: StopRecord reads duration and picture size
    // from them for the file header.
    StopRecord();
    StopPlayFile();
    // Closed only after the join, as the play thread uses the descriptor in select until it ends.
    CloseSocket();
    {
        LockHold streams(m_lockStream);
        DestroyAllStreams();
        m_nNextChannel = 0;
    }
    m_strLocalAddr.clear();
    m_tNextKeepAlive = -1;
    m_rangePos = Range::nptrange();
    m_pRequestingMsg.reset();
    m_pRecvMsg.reset();
    RTSP_LOG(CLog::LEVEL_INFO, kModule, "stop 2");
    ClearRequests();
    {
        LockHold streams(m_lockStream);
        m_strControlUrl.clear();
    }
    m_nState = STATE_STOPPED;
    RTSP_LOG(CLog::LEVEL_INFO, kModule, "stop ok");
}

void CRTSPClient::ClearRequests()
{
    LockHold requests(m_lockRequest);
    m_listRequest.clear();
}

void CRTSPClient::CloseSocket()
{
    if (m_nSocket >= 0) close(m_nSocket);
    // The value -1 makes a second call do nothing, so the number of a closed descriptor is not
    // closed again after something else reused it.
    m_nSocket = -1;
}

// ---- Control thread --------------------------------------------------------------------

void CRTSPClient::ControlThread()
{
    RTSP_LOG(CLog::LEVEL_INFO, rtsp_client_detail::kModule, " rtsp control thread start...");
    while (m_bControlRun) {
        ControlMsg msg;
        // One message is taken per poll. The wait below ends early for shutdown only, so a new
        // message can wait up to m_nControlPollMs.
        bool has = rtsp_client_detail::TakeFront(m_lockControlMsg, m_listControlMsg, msg);
        // Type 1 walks the fallback addresses from m_nUrlType on.
        while (has && msg.nType == 1 && m_nUrlType >= 0) {
            // Types 0 and 1 select the first two addresses; type 2 and those above share the third
            // one and differ in the transport they try.
            const std::string& url = m_strBackupUrl[m_nUrlType < 2 ? m_nUrlType : 2];
            if (m_nUrlType <= 1) {
                if (!url.empty()) {
                    m_bUseTCP = true;
                    Play(url.c_str());
                    break;
                }
                ++m_nUrlType;
            } else if (m_nUrlType == 2) {
                // The third address is tried over UDP with STUN first, and over TCP without STUN
                // when the type is already 3.
                if (!url.empty()) {
                    m_bUseStun = true;
                    m_bUseTCP = false;
                    Play(url.c_str());
                    break;
                }
                // The loop goes round once more with type 3, finds the same empty address and ends
                // the walk with -1.
                m_nUrlType = 3;
            } else {
                if (!url.empty()) {
                    m_bUseStun = false;
                    m_bUseTCP = true;
                    Play(url.c_str());
                } else {
                    // A negative type switches the fallback off: the loop condition rejects later
                    // messages of type 1.
                    m_nUrlType = -1;
                }
                break;
            }
        }
        std::unique_lock<std::mutex> lock(m_controlWait);
        m_controlWake.wait_for(lock, std::chrono::milliseconds(m_nControlPollMs), [this] { return !m_bControlRun; });
    }
    RTSP_LOG(CLog::LEVEL_INFO, rtsp_client_detail::kModule, " rtsp control thread exit");
}

// ---- Play thread -----------------------------------------------------------------------

void CRTSPClient::PlayThread()
{
    using namespace rtsp_client_detail;
    // RunConnection returns true only for a redirect, with m_uri already set to the new address.
    // What belonged to the old connection is cleared before the next round.
    while (RunConnection()) {
        {
            LockHold streams(m_lockStream);
            DestroyAllStreams();
            m_pRequestingMsg.reset();
            m_pRecvMsg.reset();
            // The session belongs to the old server; MakeRequest would otherwise send its
            // identifier to the new one.
            m_strSession.clear();
            m_strControlUrl.clear();
            m_nNextChannel = 0;
        }
        ClearRequests();
        // Takes m_lockStream itself when there is a file to stop, so it has to run after the block
        // above has released it.
        StopPlayFile();
        CloseSocket();
        RTSP_LOG(CLog::LEVEL_INFO, kModule, " redirect to %s", m_uri.Encode().c_str());
    }
    Notify("URL_TYPE", Decimal(m_nUrlType).c_str(), nullptr);
    RTSP_LOG(CLog::LEVEL_INFO, kModule, "rtsp thread exit");
    {
        std::lock_guard<std::mutex> lock(m_playEndLock);
        // Set after the last notification, so a Stop that sees the flag finds only the end of the
        // thread left to join.
        m_bPlayThreadDone = true;
    }
    m_playEnded.notify_all();
}

bool CRTSPClient::Connect()
{
    using namespace rtsp_client_detail;
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) {
        RTSP_LOG(CLog::LEVEL_ERROR, kModule, " create socket error, %s", ErrorText(errno).c_str());
        return false;
    }
    // Stored at once, so that a failure further down leaves the descriptor to CloseSocket.
    m_nSocket = fd;
    // A frame cut off by the end of the last connection must not swallow the first bytes of this
    // one.
    m_nInterleavedLen = 0;
    RTSP_LOG(CLog::LEVEL_INFO, kModule, " url = %s", m_uri.Encode().c_str());

    in_addr host{};
    if (!ResolveHost(m_uri.m_strHost, host)) {
        RTSP_LOG(CLog::LEVEL_ERROR, kModule, " gethostbyname return null. host=%s", m_uri.m_strHost.c_str());
        return false;
    }
    // Over TCP the media arrives on this same socket, hence the larger buffers. They are set
    // before connect because TCP agrees on its window scaling in the handshake.
    int receive = m_bUseTCP ? 16 * 1024 * 1024 : 1024 * 1024;
    int send = m_bUseTCP ? 1024 * 1024 : 128 * 1024;
    int on = 1;
    setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &receive, sizeof(receive));
    setsockopt(fd, SOL_SOCKET, SO_SNDBUF, &send, sizeof(send));
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof(on));
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL, 0) | O_NONBLOCK);
    sockaddr_in address = MakeAddress(host, EffectivePort(m_uri));
    // On a non-blocking socket EINPROGRESS is the normal result. A connection that fails later
    // shows up as an error of recv or send in the passes.
    if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) < 0 && errno != EINPROGRESS
        && errno != EWOULDBLOCK)
        return false;
    return true;
}

bool CRTSPClient::RunConnection()
{
    using namespace rtsp_client_detail;
    m_bRedirect = false;
    CloseSocket();
    if (!Connect()) return false;

    // Everything that describes a half-sent or half-read message starts from zero for each
    // connection.
    m_nSendLen = m_nSendPos = 0;
    m_nRecvLen = 0;
    m_pRecvBuf[0] = '\0';
    m_nContentLen = 0;
    m_nIdlePasses = 0;
    m_bPeerSpokeRtsp = false;
    // The first timeout also has to cover connecting; ReceivePass switches to the later one as
    // soon as bytes arrive.
    m_nRequestTimeoutMs = m_nFirstRequestTimeoutMs;
    {
        LockHold streams(m_lockStream);
        // Queued before the connection is complete; the bytes leave when select reports the socket
        // writable.
        std::unique_ptr<CRTSPMessage> describe = MakeRequest(rtsp_DESCRIBE, m_uri, false);
        auto accept = std::make_unique<CHTTPAccept>();
        accept->m_strType = "application";
        accept->m_strSubtype = "sdp";
        describe->m_listAccept.push_back(std::move(accept));
        Queue(std::move(describe));
    }
    {
        LockHold sys(m_lockSysMsg);
        // Reports left by the streams of an earlier connection would otherwise end this one.
        m_listSysMsg.clear();
    }
    RTSP_LOG(CLog::LEVEL_INFO, kModule, " clean sys msg list");
    srand(static_cast<unsigned>(MillisecondClock() % 444444));
    RTSP_LOG(CLog::LEVEL_INFO, kModule, "rtsp play thread start...");

    Notifications out;
    while (m_bPlayRun) {
        int result = LoopPass(out);
        Flush(out);
        if (result != 0) break;
    }
    Flush(out);
    // A Stop that comes during a redirect wins, because it has cleared m_bPlayRun.
    return m_bRedirect && m_bPlayRun;
}

// One turn of the connection: reports and keep-alive first, then the next request, its timeout,
// and the socket. The result 0 goes on to the next pass and any other value ends the connection.
// Notifications are gathered in out for the caller to deliver.
int CRTSPClient::LoopPass(Notifications& out)
{
    using namespace rtsp_client_detail;
    int64_t now = Now();

    SysMsg report;
    if (TakeFront(m_lockSysMsg, m_listSysMsg, report)) {
        LockHold streams(m_lockStream);
        // Reports matter for UDP only, and only when no playing stream has received anything; one
        // stream with data keeps the session.
        if (!m_bUseTCP && !MediaAlive()) {
            RTSP_LOG(CLog::LEVEL_WARNING, kModule, " err is true, send teardown");
            SendTeardown();
            out.push_back({"SYSTEM", "700", "can't recv media data."});
        }
    }

    if (m_tNextKeepAlive >= 0 && now >= m_tNextKeepAlive) {
        LockHold streams(m_lockStream);
        CURI control;
        if (control.Decode(m_strControlUrl.c_str(), static_cast<int>(m_strControlUrl.size())) >= 1)
            Queue(MakeRequest(rtsp_OPTIONS, control, true));
        // A timeout of 60 seconds gives a step of 30000 ms. It is added to the due time and not to
        // now, so late passes do not shift the rhythm; the minimum of 1 keeps the time moving for
        // a timeout of 0.
        m_tNextKeepAlive += std::max<int64_t>(1, static_cast<int64_t>(m_nSessionTimeout) * 1000 / 2);
    }

    // A new request waits until the send buffer is empty, which includes answers to the server,
    // and until the previous request has its reply or was given up.
    if (m_nSendLen == 0) {
        LockHold requests(m_lockRequest);
        if (!m_listRequest.empty() && !m_pRequestingMsg) {
            m_pRequestingMsg = std::move(m_listRequest.front());
            m_listRequest.pop_front();
            std::string text = m_pRequestingMsg->Encode();
            size_t n = std::min(text.size(), m_pSendBuf.size());
            memcpy(m_pSendBuf.data(), text.data(), n);
            m_nSendLen = static_cast<int>(n);
            m_nSendPos = 0;
            // The time runs from encoding the request, not from its last byte leaving.
            m_tRequestDeadline = now + m_nRequestTimeoutMs;
        }
    }

    if (m_pRequestingMsg && m_tRequestDeadline >= 0 && now > m_tRequestDeadline) {
        int method = m_pRequestingMsg->m_pRequestLine->m_eMethod;
        // A lost keep-alive reply does not end a running playback: the OPTIONS is dropped so the
        // next request can go. Any other missing reply ends the connection with code 408.
        if (method != rtsp_OPTIONS || m_nState != STATE_PLAYING) {
            RTSP_LOG(CLog::LEVEL_WARNING, kModule, " request timeout, no response.");
            out.push_back({MethodName(method), "408", ""});
            return -1;
        }
        m_pRequestingMsg.reset();
        m_tRequestDeadline = -1;
    }

    fd_set readable, writable;
    FD_ZERO(&readable);
    FD_ZERO(&writable);
    FD_SET(m_nSocket, &readable);
    if (m_wakePipe[0] >= 0) FD_SET(m_wakePipe[0], &readable);
    // Asked for only while bytes are waiting; an idle socket is nearly always writable and select
    // would return at once in every pass.
    if (m_nSendPos < m_nSendLen) FD_SET(m_nSocket, &writable);
    // 1500 ms become 1 second and 500000 microseconds.
    timeval wait{m_nSelectMs / 1000, (m_nSelectMs % 1000) * 1000};
    int ready = select(std::max(m_nSocket, m_wakePipe[0]) + 1, &readable, &writable, nullptr, &wait);
    if (ready < 0) {
        if (errno == EINTR) return 0;
        std::string error = ErrorText(errno);
        RTSP_LOG(CLog::LEVEL_ERROR, kModule, "select error, error = %s", error.c_str());
        out.push_back({"SYSTEM", "500", error});
        return -1;
    }
    if (m_wakePipe[0] >= 0 && FD_ISSET(m_wakePipe[0], &readable)) {
        // A request was queued: the next pass takes it up.
        DrainWake();
        // ready counts the pipe as well. When nothing else is left, the pass ends here and does
        // not count as an idle one.
        if (--ready == 0) return 0;
    }
    if (ready == 0) {
        // Counts passes in a row in which nothing happened at all; activity on the socket sets the
        // count back to 0.
        if (++m_nIdlePasses >= m_nIdleProbePasses) {
            m_nIdlePasses = 0;
            char probe;
            // A receive of zero bytes takes no data away, but it brings out an error of the
            // connection. The would-block kinds mean that nothing is wrong yet.
            if (recv(m_nSocket, &probe, 0, 0) >= 0) {
                ssize_t sent = send(m_nSocket, &probe, 0, MSG_NOSIGNAL);
                RTSP_LOG(CLog::LEVEL_INFO, kModule, " send to dest 0 length. %d", static_cast<int>(sent));
            } else if (errno != EINPROGRESS && errno != EWOULDBLOCK && errno != EAGAIN && errno != EINTR) {
                std::string error = ErrorText(errno);
                RTSP_LOG(CLog::LEVEL_ERROR, kModule, "error = %s", error.c_str());
                out.push_back({"SYSTEM", "500", error});
                return -1;
            }
        }
        return 0;
    }
    m_nIdlePasses = 0;
    bool sendNow = FD_ISSET(m_nSocket, &writable);
    if (FD_ISSET(m_nSocket, &readable)) {
        int received = ReceivePass(out);
        if (received < 0) return -1;
        // Handling a message may have put an answer into the send buffer, so sending is tried at
        // once; if the socket is not ready, SendPass returns 0 and the bytes stay.
        if (received == 0) sendNow = true;
    }
    if (sendNow && m_nSendPos < m_nSendLen && SendPass(out) < 0) return -1;
    return 0;
}

// Returns 0 when bytes were read and handled, 1 when there was nothing to read after all, and -1
// when the connection has to end.
int CRTSPClient::ReceivePass(Notifications& out)
{
    using namespace rtsp_client_detail;
    // A full buffer that holds no complete message or frame counts as a closed peer.
    int room = kRecvBufferSize - 1 - m_nRecvLen;
    // One byte stays free for the terminator written below. With no room left recv is not called
    // and n is 0.
    ssize_t n = room > 0 ? recv(m_nSocket, m_pRecvBuf.data() + m_nRecvLen, static_cast<size_t>(room), 0) : 0;
    if (n == 0) {
        // A peer that closed before any RTSP answer came, with nothing said or with text of
        // another protocol (whose head did not end, or ended its lines with LF alone).
        const char* text = m_pRecvBuf.data();
        const size_t length = static_cast<size_t>(m_nRecvLen);
        // This applies only while a request is pending and nothing readable as RTSP has come on
        // this connection; a later close is reported as a plain SYSTEM 100.
        if (m_pRequestingMsg && !m_bPeerSpokeRtsp && !StartsRtsp(text, length)) {
            const std::string what = length ? FirstLine(text, length) : "the peer closed without answering";
            RTSP_LOG(CLog::LEVEL_ERROR, kModule, " not an RTSP answer: %s", what.c_str());
            out.push_back({m_pRequestingMsg->m_pRequestLine->m_strMethod, "451", "not an RTSP answer: " + what});
            return -1;
        }
        RTSP_LOG(CLog::LEVEL_WARNING, kModule, " peer closed. recvptr = %d", m_nRecvLen);
        // A peer that closed and a message too long for the buffer share the code and are told
        // apart by the text.
        out.push_back({"SYSTEM", "100", room > 0 ? kPeerClosed : kMessageTooLong});
        return -1;
    }
    if (n < 0) {
        if (errno == EINPROGRESS || errno == EINTR || errno == EWOULDBLOCK || errno == EAGAIN) return 1;
        std::string error = ErrorText(errno);
        RTSP_LOG(CLog::LEVEL_WARNING, kModule, " device socket error. %s", error.c_str());
        out.push_back({"SYSTEM", "500", error});
        return -1;
    }
    m_nRecvLen += static_cast<int>(n);
    m_pRecvBuf[static_cast<size_t>(m_nRecvLen)] = '\0';
    // The peer has answered something, so requests sent from now on get the later timeout.
    m_nRequestTimeoutMs = m_nLaterRequestTimeoutMs;
    m_strRecvError.clear();
    if (ProcessRecvData(out) != 0) {
        RTSP_LOG(CLog::LEVEL_ERROR, kModule, "Process RTSPMessage error");
        // A handler that refused a reply has queued its own notification, and HandleMessage has
        // cleared the pending request; so 451 is added only when the answer itself could not be
        // used.
        if (m_pRequestingMsg)
            out.push_back({m_pRequestingMsg->m_pRequestLine->m_strMethod, "451",
                           m_strRecvError.empty() ? "Parse message rror" : m_strRecvError});
        return -1;
    }
    return 0;
}

int CRTSPClient::SendPass(Notifications& out)
{
    using namespace rtsp_client_detail;
    // MSG_NOSIGNAL turns a write to a closed connection into an error result; without it SIGPIPE
    // could end the process.
    ssize_t n = send(m_nSocket, m_pSendBuf.data() + m_nSendPos, static_cast<size_t>(m_nSendLen - m_nSendPos),
                     MSG_NOSIGNAL);
    if (n > 0) {
        m_nSendPos += static_cast<int>(n);
        if (m_nSendPos >= m_nSendLen) {
            RTSP_LOG(CLog::LEVEL_INFO, kModule, "%s",
                     LoggableText(m_pSendBuf.data(), static_cast<size_t>(m_nSendLen)).c_str());
            // A partial send only moves m_nSendPos. Both values return to 0 after the last byte,
            // which lets LoopPass take the next request.
            m_nSendLen = m_nSendPos = 0;
        }
        return 0;
    }
    if (n == 0) {
        RTSP_LOG(CLog::LEVEL_WARNING, kModule, " peer closed.");
        out.push_back({"SYSTEM", "100", kPeerClosed});
        return -1;
    }
    if (errno == EINPROGRESS || errno == EINTR || errno == EWOULDBLOCK || errno == EAGAIN) return 0;
    std::string error = ErrorText(errno);
    RTSP_LOG(CLog::LEVEL_WARNING, kModule, " device socket error. %s", error.c_str());
    out.push_back({"SYSTEM", "500", error});
    return -1;
}

// ---- Receive processing ----------------------------------------------------------------

int CRTSPClient::ProcessRecvData(Notifications& out)
{
    using namespace rtsp_client_detail;
    char* buf = m_pRecvBuf.data();
    // Works through the buffer as a small state machine that survives between calls:
    // m_nInterleavedLen above 0 waits for a frame, m_nContentLen above 0 waits for a body, and
    // otherwise a new frame or header block starts. Incomplete data stays in the buffer for the
    // next call.
    int consumed = 0;
    int result = 0;
    while (consumed < m_nRecvLen && result == 0) {
        char* p = buf + consumed;
        int left = m_nRecvLen - consumed;
        // While a body is awaited, a '$' is part of that body and starts no frame.
        if (m_bUseTCP && m_nContentLen == 0) {
            if (m_nInterleavedLen > 0) {
                // The 4 header bytes stay in the buffer until the frame is complete, so the
                // channel can still be read from p[1].
                if (left < m_nInterleavedLen + 4) break;
                uint32_t channel = static_cast<uint8_t>(p[1]);
                {
                    LockHold streams(m_lockStream);
                    for (RTSPStreamInfo* info : m_listStream) {
                        // Only RTP channels are matched, the even numbers given out by ProcessSDP.
                        // Frames of other channels are consumed and dropped.
                        if (info->pStream->m_nRtpChannel == channel) {
                            info->pStream->OnRTPPacket(reinterpret_cast<uint8_t*>(p + 4), m_nInterleavedLen);
                            break;
                        }
                    }
                }
                consumed += 4 + m_nInterleavedLen;
                m_nInterleavedLen = 0;
                m_bPeerSpokeRtsp = true;
                continue;
            }
            if (p[0] == '$') {
                if (left < 4) break;
                // The length is in network byte order: the bytes 05 78 mean 1400, and the frame is
                // handled once 1404 bytes are there.
                m_nInterleavedLen = static_cast<uint8_t>(p[2]) << 8 | static_cast<uint8_t>(p[3]);
                // A length of 0 cannot mark a waiting frame, so an empty one is passed over at
                // once.
                if (m_nInterleavedLen == 0) consumed += 4;  // an empty frame
                continue;
            }
        }
        if (m_nContentLen == 0) {
            // Header blocks end at the first blank line. Without one the loop stops and waits for
            // more data.
            const char* end = static_cast<const char*>(memmem(p, static_cast<size_t>(left), "\r\n\r\n", 4));
            if (!end) break;
            int blockLen = static_cast<int>(end - p) + 4;
            m_pRecvMsg.reset();
            RTSP_LOG(CLog::LEVEL_INFO, kModule, "%s", LoggableText(p, static_cast<size_t>(blockLen)).c_str());
            auto message = std::make_unique<CRTSPMessage>();
            int used = message->Decode(p, blockLen);
            // Consumed even when it cannot be decoded, so the loop cannot meet the same bytes
            // again.
            consumed += blockLen;
            if (used < 1) {
                // An answer that cannot be read ends the request it may belong to; one of
                // another protocol ("HTTP/1.1 400 Bad Request") says so.
                if (message->m_nError == MSG_ERR_FOREIGN_STATUS_LINE) {
                    const std::string line = FirstLine(p, static_cast<size_t>(blockLen));
                    RTSP_LOG(CLog::LEVEL_ERROR, kModule, " not an RTSP answer: %s", line.c_str());
                    if (m_pRequestingMsg) m_strRecvError = "not an RTSP answer: " + line;
                }
                // Without a pending request an unreadable block is just skipped.
                if (m_pRequestingMsg) result = -1;
                continue;
            }
            m_pRecvMsg = std::move(message);
            m_bPeerSpokeRtsp = true;
            if (m_pRecvMsg->m_pContentLength && m_pRecvMsg->m_pContentLength->m_nLength > 0) {
                // The cap keeps the value in the range of int. The buffer holds at most
                // kRecvBufferSize - 1 bytes, so a body of the capped length never completes and
                // the connection ends as a message too long.
                m_nContentLen = static_cast<int>(std::min<uint32_t>(m_pRecvMsg->m_pContentLength->m_nLength,
                                                                    static_cast<uint32_t>(kRecvBufferSize)));
                continue;
            }
            result = HandleMessage(out);
            continue;
        }
        if (left < m_nContentLen) break;
        RTSP_LOG(CLog::LEVEL_INFO, kModule, "%s", LoggableText(p, static_cast<size_t>(m_nContentLen)).c_str());
        m_pSdp.reset();
        CRTSPMessage* message = m_pRecvMsg.get();
        bool describeReply = message && message->m_pStatusLine && m_pRequestingMsg
                             && m_pRequestingMsg->m_pRequestLine->m_eMethod == rtsp_DESCRIBE;
        // Only the body of a DESCRIBE reply marked application/sdp is parsed. Any other body
        // leaves m_pSdp empty, which OnDescribeReply reports as 400.
        bool sdp = describeReply && message->m_pContentType
                   && EqualsNoCase(message->m_pContentType->m_strType, "application")
                   && EqualsNoCase(message->m_pContentType->m_strSubtype, "sdp");
        bool keep = true;
        if (sdp) {
            m_pSdp = std::make_unique<CSDPContent>();
            if (m_pSdp->Decode(p, m_nContentLen) < 0) {
                // The DESCRIBE stays pending and ends by its timeout.
                m_pSdp.reset();
                m_pRecvMsg.reset();
                keep = false;
            }
        }
        consumed += m_nContentLen;
        m_nContentLen = 0;
        if (keep) result = HandleMessage(out);
    }
    if (consumed > 0) {
        // What is left moves to the front, so the buffer always starts with the first unhandled
        // byte and recv appends behind it.
        memmove(buf, buf + consumed, static_cast<size_t>(m_nRecvLen - consumed));
        m_nRecvLen -= consumed;
        buf[m_nRecvLen] = '\0';
    }
    return result;
}

// Answers every request of the server with 200. The answer goes straight into the send buffer and
// not into the request queue, since no reply to it is awaited.
void CRTSPClient::AnswerServerRequest(const CRTSPMessage& request)
{
    std::unique_ptr<CRTSPMessage> answer = CRTSPMessage::CreateResponse(request, 200);
    if (request.m_pRequestLine->m_eMethod == rtsp_OPTIONS)
        for (const char* method : rtsp_client_detail::kPublic)
            answer->m_listPublic.push_back(std::make_unique<CHTTPPublic>(method));
    std::string text = answer->Encode();
    // An answer that does not fit behind the bytes still waiting is dropped as a whole; half a
    // message would spoil the stream.
    if (text.size() > static_cast<size_t>(kBufferSize - m_nSendLen)) return;
    memcpy(m_pSendBuf.data() + m_nSendLen, text.data(), text.size());
    m_nSendLen += static_cast<int>(text.size());
}

int CRTSPClient::HandleMessage(Notifications& out)
{
    using namespace rtsp_client_detail;
    // Both are taken out of the members, so they are freed on each way out and the next message
    // starts clean.
    std::unique_ptr<CRTSPMessage> message = std::move(m_pRecvMsg);
    std::unique_ptr<CSDPContent> sdp = std::move(m_pSdp);
    if (message->m_pRequestLine) {
        AnswerServerRequest(*message);
        return 0;
    }
    // A reply that matches no pending request is ignored, such as the late answer to an OPTIONS
    // that had already timed out.
    if (!m_pRequestingMsg || !message->m_pCSeq || !m_pRequestingMsg->m_pCSeq
        || message->m_pCSeq->m_nSeq != m_pRequestingMsg->m_pCSeq->m_nSeq)
        return 0;
    if (!message->m_pStatusLine) return -1;
    int code = message->m_pStatusLine->m_nCode;
    if (code < 200) return 0;  // a provisional answer: the request stays pending
    int method = m_pRequestingMsg->m_pRequestLine->m_eMethod;
    RTSP_LOG(CLog::LEVEL_INFO, kModule, "method = %s", MethodName(method));
    if (method == rtsp_DESCRIBE || method == rtsp_SETUP || method == rtsp_PLAY || method == rtsp_TEARDOWN)
        RTSP_LOG(CLog::LEVEL_INFO, kModule, "statuscode = %d, m_pRequestingMsg=%s", code, "Not NULL");
    int result = 0;
    // An OPTIONS reply needs no work of its own; clearing the pending request below is enough.
    switch (method) {
    case rtsp_DESCRIBE: result = OnDescribeReply(*message, sdp.get(), out); break;
    case rtsp_SETUP: result = OnSetupReply(*message, out); break;
    case rtsp_PLAY: result = OnPlayReply(*message, out); break;
    case rtsp_TEARDOWN: result = OnTeardownReply(*message, out); break;
    default: break;
    }
    // Cleared after the handlers, because they read the URL of the request from it. LoopPass can
    // then send what they queued.
    m_pRequestingMsg.reset();
    m_tRequestDeadline = -1;
    return result;
}

// ---- Requests --------------------------------------------------------------------------

std::unique_ptr<CRTSPMessage> CRTSPClient::MakeRequest(int method, const CURI& uri, bool withSession)
{
    // Callers hold m_lockStream: the owner's thread in Stop and the play thread both draw on
    // m_nCSeq, m_strSession and m_auth.
    auto request = std::make_unique<CRTSPMessage>();
    CRTSPRequestLine* line = request->RequestLine();
    line->SetMethod(method);
    line->m_uri = uri;
    line->m_uri.m_strUser.clear();
    line->m_uri.m_strPassword.clear();
    request->CSeq()->m_nSeq = static_cast<int32_t>(m_nCSeq++);
    if (withSession && !m_strSession.empty()) request->Session()->m_strSession = m_strSession;
    // Once a challenge was answered, every request of the session carries its own answer.
    if (m_auth.HasChallenge()) m_auth.Authorize(MethodName(method), line->m_uri.Encode(), *request->Authorization());
    return request;
}

void CRTSPClient::Queue(std::unique_ptr<CRTSPMessage> request)
{
    {
        // m_lockRequest is taken inside m_lockStream, so code that holds m_lockRequest must not go
        // on to take m_lockStream.
        LockHold requests(m_lockRequest);
        m_listRequest.push_back(std::move(request));
    }
    if (m_wakePipe[1] >= 0) {
        // Written after the request is in the list, so the woken thread finds it there.
        const char byte = 1;
        // A full pipe already wakes the thread.
        [[maybe_unused]] ssize_t n = write(m_wakePipe[1], &byte, 1);
    }
}

void CRTSPClient::DrainWake()
{
    char bytes[64];
    // Several wakes may be waiting; one drain takes them all, because the requests themselves stay
    // in their list. The loop ends when the empty pipe makes read fail.
    while (read(m_wakePipe[0], bytes, sizeof(bytes)) > 0) {
    }
}

void CRTSPClient::SendTeardown()
{
    CURI control;
    // Before a description was read the control URL is empty, and then nothing is queued.
    if (control.Decode(m_strControlUrl.c_str(), static_cast<int>(m_strControlUrl.size())) < 1) return;
    Queue(MakeRequest(rtsp_TEARDOWN, control, true));
}

int CRTSPClient::SendSetup(RTSPStreamInfo* info, Notifications& out)
{
    using namespace rtsp_client_detail;
    // Runs under the caller's hold of m_lockStream. The SETUP goes to the stream's own control
    // URL, and m_strSession is empty for the first one and filled from its reply for the others.
    CRTSPClientStream* stream = info->pStream;
    CURI control;
    if (control.Decode(stream->m_strControlUrl.c_str(), static_cast<int>(stream->m_strControlUrl.size())) < 1) {
        RTSP_LOG(CLog::LEVEL_WARNING, kModule, "Parse url error. url=%s",
                 WithoutUserInfo(stream->m_strControlUrl).c_str());
        out.push_back({"SYSTEM", "400", ""});
        return -1;
    }
    std::unique_ptr<CRTSPMessage> setup = MakeRequest(rtsp_SETUP, control, true);
    auto transport = std::make_unique<CRTSPTransport>();
    transport->m_bUnicast = true;
    transport->m_strProtocol = "RTP";
    transport->m_strProfile = "AVP";
    if (m_bUseTCP) {
        transport->m_strLowerTransport = "TCP";
        // Over TCP the pair of channel numbers takes the place of ports.
        transport->m_nInterleavedFirst = static_cast<int32_t>(stream->m_nRtpChannel);
        transport->m_nInterleavedSecond = static_cast<int32_t>(stream->m_nRtcpChannel);
        stream->m_nSSRC = 0;
        stream->m_bCheckSeq = false;
    } else {
        transport->m_strLowerTransport = "UDP";
        transport->m_clientPort.first = stream->m_nLocalRtpPort;
        // RTCP uses the port after RTP: 5000 is offered together with 5001.
        transport->m_clientPort.second = stream->m_nLocalRtpPort + 1;
        // A mapped port other than 0 means that a public address is known; it is offered in place
        // of the local ports, which a server outside could not reach.
        if (m_bUseStun && stream->m_addrMappedRtp.sin_port != 0) {
            transport->m_clientPort.first = ntohs(stream->m_addrMappedRtp.sin_port);
            transport->m_clientPort.second = ntohs(stream->m_addrMappedRtcp.sin_port);
            char text[INET_ADDRSTRLEN] = "";
            inet_ntop(AF_INET, &stream->m_addrMappedRtp.sin_addr, text, sizeof(text));
            transport->SetDestination(text);
        }
    }
    setup->m_listTransport.push_back(std::move(transport));
    Queue(std::move(setup));
    // Marks the SETUP as under way, so OnSetupReply waits for its reply and does not send it
    // again.
    stream->m_nState = 1;
    RTSP_LOG(CLog::LEVEL_INFO, kModule, "process describe ok");
    // Started before the reply comes, so the stream is already running when the first packets
    // arrive.
    stream->StartThreads();
    return 0;
}

int CRTSPClient::SendPlay()
{
    CURI control;
    // PLAY goes once to the control URL of the whole presentation and not to each stream.
    if (control.Decode(m_strControlUrl.c_str(), static_cast<int>(m_strControlUrl.size())) < 1) return -1;
    std::unique_ptr<CRTSPMessage> play = MakeRequest(rtsp_PLAY, control, true);
    play->Scale()->m_fScale = m_fScale;
    Queue(std::move(play));
    return 0;
}

// ---- Replies ---------------------------------------------------------------------------

int CRTSPClient::OnDescribeReply(CRTSPMessage& reply, const CSDPContent* sdp, Notifications& out)
{
    using namespace rtsp_client_detail;
    int code = reply.m_pStatusLine->m_nCode;
    // Starts as the server's own code; the branches below replace it with 400 or 600 when the
    // reply was fine but its content was not.
    int failure = code;
    std::string refusal;
    {
        LockHold streams(m_lockStream);
        if (code < 300) {
            m_nAuthRetry = 0;
            // The address this machine uses towards the server is known only from the connected
            // socket; ProcessSDP hands it to each stream.
            if (m_strLocalAddr.empty()) {
                sockaddr_in local{};
                socklen_t length = sizeof(local);
                char text[INET_ADDRSTRLEN] = "";
                if (getsockname(m_nSocket, reinterpret_cast<sockaddr*>(&local), &length) == 0
                    && inet_ntop(AF_INET, &local.sin_addr, text, sizeof(text)))
                    m_strLocalAddr = text;
            }
            // The base for relative control URLs is Content-Base, else Content-Location, else the
            // address requested.
            if (reply.m_pContentBase) m_strContentBase = reply.m_pContentBase->m_uri.Encode();
            else if (reply.m_pContentLocation) m_strContentBase = reply.m_pContentLocation->m_uri.Encode();
            else m_strContentBase = m_uri.Encode();
            // Only the first stream gets its SETUP here; OnSetupReply sends the next one after
            // each reply.
            if (!sdp) {
                failure = 400;
            } else if (ProcessSDP(*sdp, out, refusal) != 0) {
                failure = 600;
            } else if (!m_listStream.empty() && SendSetup(m_listStream.front(), out) != 0) {
                failure = 600;
            } else {
                return 0;
            }
        } else if (code == 302 && reply.m_pLocation) {
            const CURI& location = reply.m_pLocation->m_uri;
            if (location.m_strHost.empty() || location.m_strScheme.empty()) {
                RTSP_LOG(CLog::LEVEL_WARNING, kModule, "parse redirect location error.");
            } else if (m_nRedirects >= kMaxRedirects) {
                RTSP_LOG(CLog::LEVEL_WARNING, kModule, " too many redirects, %d followed", m_nRedirects);
            } else {
                // Credentials go only where they were given: the same scheme, host and port.
                bool sameOrigin = EqualsNoCase(location.m_strScheme, m_uri.m_strScheme.c_str())
                                  && EqualsNoCase(location.m_strHost, m_uri.m_strHost.c_str())
                                  && EffectivePort(location) == EffectivePort(m_uri);
                if (!sameOrigin) {
                    m_strUser.clear();
                    // The bytes are overwritten before the string is emptied, since clear alone
                    // leaves them in memory.
                    m_strPassword.assign(m_strPassword.size(), '\0');
                    m_strPassword.clear();
                    m_auth.SetCredentials(std::string(), std::string());
                }
                // The challenge belongs to the old server; keeping it would make MakeRequest
                // answer it at the new address.
                m_auth.Clear();
                m_uri = location;
                m_uri.m_strUser.clear();
                m_uri.m_strPassword.clear();
                ++m_nRedirects;
                m_nAuthRetry = 0;  // the new address gets its own Digest retries
                m_bRedirect = true;
            }
        } else if (code == 401 && !reply.m_listWWWAuthenticate.empty() && m_nAuthRetry < kMaxAuthRetries
                   && m_auth.SetChallenges(reply.m_listWWWAuthenticate) == 0) {
            // Counts refusals in a row; a successful reply sets it back. With wrong credentials
            // the limit turns the next 401 into a reported failure.
            ++m_nAuthRetry;
            for (const auto& challenge : reply.m_listWWWAuthenticate) {
                if (EqualsNoCase(challenge->m_strScheme, "Digest")) {
                    m_strNonce = challenge->m_strNonce;
                    m_strRealm = challenge->m_strRealm;
                    break;
                }
            }
            // MakeRequest now finds the challenge and adds the Authorization value, so this is the
            // first DESCRIBE again with an answer to the challenge.
            std::unique_ptr<CRTSPMessage> describe = MakeRequest(rtsp_DESCRIBE, m_uri, false);
            describe->UserAgent()->SetUserAgent("TREVANO/1.9");
            auto accept = std::make_unique<CHTTPAccept>();
            accept->m_strType = "application";
            accept->m_strSubtype = "sdp";
            describe->m_listAccept.push_back(std::move(accept));
            Queue(std::move(describe));
            return 0;
        }
    }
    // A redirect comes here as well: it is reported as 302, and -1 ends the connection so that
    // PlayThread can open the next one.
    out.push_back({"DESCRIBE", Decimal(failure), refusal});
    return -1;
}

int CRTSPClient::ProcessSDP(const CSDPContent& sdp, Notifications& out, std::string& refusal)
{
    using namespace rtsp_client_detail;
    struct Codec {
        const char* encoding;
        const char* factory;
        const char* name;
    };
    static const Codec kVideo[] = {{"h264", "h264", "h264"}, {"jpeg", "jpeg", "jpeg"}};
    static const Codec kAudio[] = {{"PCMA", "pcma", "PCMA"},
                                   {"PCMU", "pcmu", "PCMU"},
                                   {"G7221", "g7221", "G7221"},
                                   {"MP4A-LATM", "MP4A-LATM", "MP4A-LATM"}};
    // A media section's stream: the first rtpmap of its type's codecs that the factory makes.
    struct Pick {
        const CSDPContent::MediaDescription* media;
        const CSDPContent::rtpmap* map;
        const Codec* codec;
    };

    // The caller holds m_lockStream. A second description replaces the streams of the first.
    DestroyAllStreams();
    m_strControlUrl = sdp.m_strControl;
    // An empty control or "*" stands for the base address itself.
    if (m_strControlUrl.empty() || m_strControlUrl == "*") m_strControlUrl = m_strContentBase;
    if (sdp.m_range) m_range = *sdp.m_range;

    std::vector<Pick> picks;
    for (const CSDPContent::MediaDescription& media : sdp.m_listMedia) {
        const std::string& type = media.m_media.m_strMedia;
        // Other media types get an empty table, so their sections match nothing and are left out.
        const std::span<const Codec> table = type == "video"   ? std::span<const Codec>(kVideo)
                                             : type == "audio" ? std::span<const Codec>(kAudio)
                                                               : std::span<const Codec>();
        bool found = false;
        // The order of the section's rtpmaps decides, not the order of the table: the first entry
        // that has a matching codec wins.
        for (const CSDPContent::rtpmap& candidate : media.m_listRtpmaps) {
            for (const Codec& codec : table) {
                if (!EqualsNoCase(candidate.m_strEncodingName, codec.encoding)
                    || !CRTSPClientStream::Creates(codec.factory))
                    continue;
                picks.push_back(Pick{&media, &candidate, &codec});
                found = true;
                break;
            }
            if (found) break;
        }
    }
    // Every stream holds buffers and a UDP port pair: a description never sets up more than a
    // few.
    if (picks.size() > kMaxStreams) {
        RTSP_LOG(CLog::LEVEL_WARNING, kModule, " too many media sections, %zu (at most %zu)", picks.size(),
                 kMaxStreams);
        refusal = "too many media sections: " + Decimal(static_cast<int64_t>(picks.size())) + ", at most "
                  + Decimal(static_cast<int64_t>(kMaxStreams));
        return -1;
    }

    for (const Pick& pick : picks) {
        const CSDPContent::MediaDescription& media = *pick.media;
        const std::string& type = media.m_media.m_strMedia;
        const CSDPContent::rtpmap* map = pick.map;
        const Codec* codec = pick.codec;
        RTSPStreamInfo* info = CreateStream(codec->factory);
        if (!info) continue;

        CRTSPClientStream* stream = info->pStream;
        stream->m_strMediaType = type;
        stream->m_strCodecName = codec->name;
        stream->m_nClockRate = static_cast<uint32_t>(map->m_nClockRate);
        if (!media.m_media.m_listFormats.empty())
            stream->m_nPayloadType = static_cast<int32_t>(ParseDecimal(map->m_strPayloadType));
        if (const char* fmtp = media.Getfmtp(map->m_strPayloadType.c_str())) stream->SetFmtp(fmtp);
        // Each stream takes two channel numbers: 0 and 1 for the first, 2 and 3 for the second.
        stream->m_nRtpChannel = m_nNextChannel;
        stream->m_nRtcpChannel = m_nNextChannel + 1;
        m_nNextChannel += 2;
        stream->m_strLocalAddr = m_strLocalAddr;

        CURI control;
        const std::string& value = media.m_strControl;
        // A control value with a host is a full URL and is used as it is. Otherwise it is joined
        // to the base with exactly one slash added where needed: "a" and "a/" with "t1" both give
        // "a/t1".
        if (control.Decode(value.c_str(), static_cast<int>(value.size())) >= 1 && !control.m_strHost.empty())
            stream->m_strControlUrl = value;
        else if (!m_strControlUrl.empty() && m_strControlUrl.back() == '/')
            stream->m_strControlUrl = m_strControlUrl + value;
        else
            stream->m_strControlUrl = m_strControlUrl + "/" + value;

        RTSP_LOG(CLog::LEVEL_INFO, kModule, "create rtsp stream now");
        if (!stream->Open()) {
            RTSP_LOG(CLog::LEVEL_INFO, kModule, "create rtsp stream false");
            // The info is not in m_listStream yet, so it has to be freed here. The caller adds its
            // own DESCRIBE 600 to this notification.
            DestroyStream(info);
            out.push_back({"SYSTEM", "401", ""});
            return -1;
        }
        RTSP_LOG(CLog::LEVEL_INFO, kModule, "create rtsp stream ok");
        m_listStream.push_back(info);
    }
    return 0;
}

void CRTSPClient::TakeSession(CRTSPMessage& reply, bool defaultTimeout)
{
    bool timeout = false;
    // A reply without a session header leaves the current identifier in place.
    if (reply.m_pSession) {
        m_strSession = reply.m_pSession->m_strSession;
        if (const char* value = reply.m_pSession->GetParam("timeout")) {
            m_nSessionTimeout = static_cast<uint32_t>(ParseDecimal(value, static_cast<int>(strlen(value))));
            timeout = true;
            // Half the timeout leaves room for a late or lost keep-alive: 60 seconds give one
            // after 30000 ms. A timeout of 0 schedules nothing here.
            if (m_nSessionTimeout != 0) m_tNextKeepAlive = Now() + static_cast<int64_t>(m_nSessionTimeout) * 1000 / 2;
        }
    }
    if (!timeout && defaultTimeout) {
        // The first keep-alive goes at once, then every half of the default.
        m_nSessionTimeout = m_nDefaultSessionTimeout;
        m_tNextKeepAlive = Now();
    }
}

void CRTSPClient::ApplyTransport(CRTSPClientStream& stream, CRTSPMessage& reply)
{
    using namespace rtsp_client_detail;
    // The caller has checked that the list is not empty.
    const CRTSPTransport& transport = *reply.m_listTransport.front();
    std::string host = transport.m_strSource;
    // Without a source the media is expected from the host the SETUP was sent to.
    if (host.empty()) host = m_pRequestingMsg->m_pRequestLine->m_uri.m_strHost;
    in_addr address{};
    if (!m_bUseTCP && ResolveHost(host, address)) {
        // Without server_port every port of the host is accepted.
        stream.m_addrServerRtp = MakeAddress(address, std::max(0, transport.m_serverPort.first));
        stream.m_addrServerRtcp = MakeAddress(address, std::max(0, transport.m_serverPort.second));
        stream.m_bPunch = true;
    }
    // A name that cannot be resolved leaves the stream's address fields as they were.
    if (!transport.m_strNat.empty() && transport.m_natPort.first != 0 && ResolveHost(transport.m_strNat, address)) {
        stream.m_bPunch = true;
        stream.m_addrNatRtp = MakeAddress(address, transport.m_natPort.first);
        stream.m_addrNatRtcp = MakeAddress(address, transport.m_natPort.second);
    }
    if (!transport.m_strRelay.empty() && transport.m_relayPort.first != 0
        && ResolveHost(transport.m_strRelay, address)) {
        stream.m_addrRelayRtp = MakeAddress(address, transport.m_relayPort.first);
        stream.m_addrRelayRtcp = MakeAddress(address, transport.m_relayPort.second);
    }
}

int CRTSPClient::OnSetupReply(CRTSPMessage& reply, Notifications& out)
{
    using namespace rtsp_client_detail;
    int code = reply.m_pStatusLine->m_nCode;
    // Collects what SendSetup reports for the next stream, so the result of this SETUP is
    // delivered first.
    Notifications later;
    int result = 0;
    int reported = code;
    {
        LockHold streams(m_lockStream);
        CRTSPClientStream* stream = nullptr;
        if (code >= 300) {
            result = -1;
        } else if (reply.m_listTransport.empty()) {
            reported = 400;
            // Without a transport the client would not know where the media comes from, so a
            // successful code is reported as 400.
            result = -1;
        } else if (!(stream = StreamByControlUrl(m_pRequestingMsg->m_pRequestLine->m_uri.Encode()))) {
            reported = 405;
            result = -1;
        } else {
            m_nAuthRetry = 0;
            TakeSession(reply, false);
            ApplyTransport(*stream, reply);
            stream->m_nState = 2;
            // Goes through the streams in order and stops at the first that is not ready. With two
            // streams the first reply finds states 2 and 0 and sends the second SETUP; the next
            // reply finds 2 and 2 and sends PLAY.
            bool allReady = true;
            for (RTSPStreamInfo* info : m_listStream) {
                int state = info->pStream->m_nState;
                if (state == 0) SendSetup(info, later);
                if (state < 2) {
                    allReady = false;
                    break;
                }
            }
            if (allReady && SendPlay() != 0) {
                reported = 500;
                result = -1;
            }
            m_nState = STATE_READY;
        }
    }
    out.push_back({"SETUP", Decimal(reported), ""});
    out.insert(out.end(), later.begin(), later.end());
    return result;
}

int CRTSPClient::OnPlayReply(CRTSPMessage& reply, Notifications& out)
{
    using namespace rtsp_client_detail;
    int code = reply.m_pStatusLine->m_nCode;
    if (code <= 299) {
        LockHold streams(m_lockStream);
        m_nAuthRetry = 0;
        if (reply.m_pRange) {
            // The start found here is what OnPlayPosition adds the elapsed time to.
            m_rangeStart = reply.m_pRange->m_range.m_nptStart;
            m_rangeEnd = reply.m_pRange->m_range.m_nptEnd;
        }
        std::string url = m_pRequestingMsg->m_pRequestLine->m_uri.Encode();
        // The request may have addressed the whole presentation or one stream; both sides are
        // normalised, since a URL can be written in more than one way.
        bool aggregate = url == NormalisedUrl(m_strControlUrl);
        for (RTSPStreamInfo* info : m_listStream) {
            CRTSPClientStream* stream = info->pStream;
            std::string control = NormalisedUrl(stream->m_strControlUrl);
            if (!aggregate && control != url) continue;
            for (const auto& entry : reply.m_listRTPInfo) {
                if (NormalisedUrl(entry->m_strURL) != control) continue;
                // Negative values mean that the server did not give the field.
                if (entry->m_nSeq >= 0) stream->m_nExpectedSeq = static_cast<uint32_t>(entry->m_nSeq);
                // Turns the RTP time into milliseconds: 180000 at a clock rate of 90000 gives
                // 2000. The product is made in 64 bits, as it would overflow 32, and a rate of 0
                // must not be divided by.
                if (entry->m_nRTPTime >= 0)
                    stream->m_nBaseTime = stream->m_nClockRate == 0
                                              ? 0
                                              : static_cast<uint32_t>(static_cast<uint64_t>(entry->m_nRTPTime) * 1000
                                                                      / stream->m_nClockRate);
                break;
            }
            // A stream that was not set up keeps its state and does not count as playing.
            if (stream->m_nState == 2) stream->m_nState = 3;
        }
        TakeSession(reply, true);
        m_nState = STATE_PLAYING;
    }
    out.push_back({"PLAY", Decimal(code), ""});
    // Any value other than 0 ends the connection, so a refused PLAY closes it.
    return code > 299 ? code : 0;
}

int CRTSPClient::OnTeardownReply(CRTSPMessage& reply, Notifications& out)
{
    using namespace rtsp_client_detail;
    int code = reply.m_pStatusLine->m_nCode;
    if (code <= 299) {
        LockHold streams(m_lockStream);
        m_nAuthRetry = 0;
        std::string url = m_pRequestingMsg->m_pRequestLine->m_uri.Encode();
        bool aggregate = url == NormalisedUrl(m_strControlUrl);
        for (RTSPStreamInfo* info : m_listStream)
            if (aggregate || NormalisedUrl(info->pStream->m_strControlUrl) == url) info->pStream->m_nState = 1;
        TakeSession(reply, false);
        m_nState = STATE_INIT;
        // Ends the loop in RunConnection and rules out a redirect; the thread then finishes, which
        // is what Stop waits for.
        m_bPlayRun = false;
    }
    out.push_back({"TEARDOWN", Decimal(code), ""});
    return code > 299 ? -1 : 0;
}

// ---- Recording -------------------------------------------------------------------------

int CRTSPClient::Snap(const char* path)
{
    LockHold streams(m_lockStream);
    for (RTSPStreamInfo* info : m_listStream) {
        // Takes the picture from the first video stream and ignores further ones; without video
        // the result is 0.
        if (info->pStream->m_strMediaType != "video") continue;
        printf("%s\n", path ? path : "");
        return info->pStream->Snap(path);
    }
    return 0;
}

int CRTSPClient::StartRecord(const char* path)
{
    StopRecord();
    if (!path) return -1;
    m_strSnapPath = std::string(path) + ".jpg";
    // Called before this method takes m_lockStream, because Snap takes it too. The picture lies
    // beside the recording: "a.rec" gives "a.rec.jpg".
    Snap(m_strSnapPath.c_str());
    // The header carries the streams' tags from the start, so what is flushed before a crash
    // plays back; the clean stop adds size and duration.
    uint32_t videoTag = 0, audioTag = 0;
    {
        LockHold streams(m_lockStream);
        for (RTSPStreamInfo* info : m_listStream) {
            CRTSPClientStream* stream = info->pStream;
            if (stream->m_strMediaType == "video") videoTag = stream->m_nCodecFourCC;
            else if (stream->m_strMediaType == "audio") audioTag = stream->m_nCodecFourCC;
        }
    }
    {
        LockHold record(m_lockRecord);
        // An existing file is emptied. Reading is allowed as well as writing.
        FILE* file = fopen(path, "w+b");
        if (file) {
            m_recordHeader = MediaFileHeaderInfo2();
            m_recordHeader.nMagic = MediaFileHeaderInfo2::kMagic;
            m_recordHeader.nVideoTag = videoTag;
            m_recordHeader.nAudioTag = audioTag;
            uint8_t bytes[MediaFileHeaderInfo2::kSize];
            m_recordHeader.Encode(bytes);
            if (fwrite(bytes, 1, sizeof(bytes), file) != sizeof(bytes)) {
                fclose(file);
                // A header that could not be written counts like a file that could not be opened:
                // both end in the -1 below.
                file = nullptr;
            }
        }
        m_pRecordFile = file;
        m_nRecordedMs = 0;
        if (!file) return -1;
    }
    LockHold streams(m_lockStream);
    // Set before the thread starts and before the streams record: the thread ends when it finds
    // the flag cleared, and AddRecordFrame drops frames without it.
    m_bRecording = true;
    m_hRecordThread = std::thread(&CRTSPClient::RecordThread, this);
    for (RTSPStreamInfo* info : m_listStream) {
        CRTSPClientStream* stream = info->pStream;
        if (stream->m_strMediaType != "video" && stream->m_strMediaType != "audio") continue;
        stream->StartRecord();
        m_listRecordStream.push_back(stream);
    }
    return 0;
}

void CRTSPClient::RecordThread()
{
    using namespace rtsp_client_detail;
    while (m_bRecording) {
        std::unique_ptr<MediaFrameStruct> frame;
        FILE* file = nullptr;
        {
            LockHold record(m_lockRecord);
            if (!m_listRecordFrame.empty()) {
                frame = std::move(m_listRecordFrame.front());
                m_listRecordFrame.pop_front();
            }
            // The pointer is copied under the lock and used outside it. That holds because
            // StopRecord joins this thread before it closes the file.
            file = m_pRecordFile;
        }
        if (!frame) {
            // There is no signal for new frames, so an empty queue is looked at again after 50 ms.
            m_pClock->SleepMs(50);
            continue;
        }
        if (!file) {
            RTSP_LOG(CLog::LEVEL_ERROR, kModule, " record file is null.");
            return;
        }
        // Each record has a 12-byte head: the codec tag, the timestamp from byte 4 and the payload
        // length from byte 8. PlayFileThread reads the same layout.
        uint8_t head[12];
        MediaFileHeaderInfo2::PutTag(head, frame->nCodec);
        MediaFileHeaderInfo2::PutUInt32(head + 4, frame->nTimestamp);
        MediaFileHeaderInfo2::PutUInt32(head + 8, static_cast<uint32_t>(frame->nLen));
        fseek(file, 0, SEEK_END);
        size_t length = static_cast<size_t>(frame->nLen);
        // Every frame is flushed, so a recording cut short keeps the frames written so far.
        bool written = fwrite(head, 1, sizeof(head), file) == sizeof(head)
                       && fwrite(frame->data.data(), 1, length, file) == length && fflush(file) == 0;
        if (!written) {
            RTSP_LOG(CLog::LEVEL_ERROR, kModule, " record write return error. %s", ErrorText(errno).c_str());
            // Nothing more is queued; the duration so far is kept for the header.
            LockHold streams(m_lockStream);
            for (CRTSPClientStream* stream : m_listRecordStream) {
                m_nRecordedMs = std::max(m_nRecordedMs, stream->RecordDuration());
                stream->StopRecord();
            }
            return;
        }
    }
}

int CRTSPClient::StopRecord()
{
    uint32_t longest = 0;
    uint16_t width = 0, height = 0;
    bool video = false;
    {
        // Duration and picture size are read before the streams stop recording, as the header
        // needs them.
        LockHold streams(m_lockStream);
        for (CRTSPClientStream* stream : m_listRecordStream) {
            if (auto* h264 = dynamic_cast<CRTSPClientStreamH264*>(stream); h264 && stream->m_strMediaType == "video") {
                int w = 0, h = 0;
                h264->PictureSize(w, h);
                width = static_cast<uint16_t>(w);
                height = static_cast<uint16_t>(h);
                video = true;
            }
            longest = std::max(longest, stream->RecordDuration());
        }
        for (RTSPStreamInfo* info : m_listStream) info->pStream->StopRecord();
        m_listRecordStream.clear();
        m_bRecording = false;
    }
    // Joined with m_lockStream released: the record thread takes that lock when a write fails, and
    // the two would wait for each other.
    if (m_hRecordThread.joinable()) m_hRecordThread.join();

    LockHold record(m_lockRecord);
    if (m_pRecordFile) {
        if (video) {
            m_recordHeader.nWidth = width;
            m_recordHeader.nHeight = height;
        }
        // The header counts whole seconds, so 12999 ms become 12. m_nRecordedMs holds the duration
        // saved when a write failed.
        m_recordHeader.nDuration = std::max(longest, m_nRecordedMs) / 1000;
        uint8_t bytes[MediaFileHeaderInfo2::kSize];
        m_recordHeader.Encode(bytes);
        // The header has a fixed size, so the new one exactly covers the one StartRecord wrote and
        // the records behind it stay.
        rewind(m_pRecordFile);
        fwrite(bytes, 1, sizeof(bytes), m_pRecordFile);
        fclose(m_pRecordFile);
        m_pRecordFile = nullptr;
    }
    // Frames still queued at this point are dropped; the record thread leaves its loop without
    // emptying the queue.
    m_listRecordFrame.clear();
    return 1;
}

void CRTSPClient::AddRecordFrame(std::unique_ptr<MediaFrameStruct> frame)
{
    LockHold record(m_lockRecord);
    // The flag is tested under the queue's lock; frames that arrive outside a recording are freed
    // here.
    if (m_bRecording) m_listRecordFrame.push_back(std::move(frame));
}

// ---- Record-file playback --------------------------------------------------------------

bool CRTSPClient::ReadFileHeader(MediaFileHeaderInfo2& header)
{
    uint8_t bytes[MediaFileHeaderInfo2::kSize];
    // Reads from the current position, so the file must be at its start; afterwards it stands at
    // the first record.
    if (fread(bytes, 1, sizeof(bytes), m_pPlayFile) != sizeof(bytes)) return false;
    header.Decode(bytes);
    return header.nMagic == MediaFileHeaderInfo2::kMagic;
}

int CRTSPClient::PlayFile(const char* path)
{
    using namespace rtsp_client_detail;
    StopPlayFile();
    // Playback of a file and a network session share the stream list, so a running session ends
    // first.
    Stop();
    m_pPlayFile = path ? fopen(path, "rb") : nullptr;
    if (!m_pPlayFile) {
        RTSP_LOG(CLog::LEVEL_ERROR, kModule, " can't open file. %s", ErrorText(errno).c_str());
        return 0;
    }
    MediaFileHeaderInfo2 header;
    if (!ReadFileHeader(header)) {
        fclose(m_pPlayFile);
        m_pPlayFile = nullptr;
        return 0;
    }
    // Maps the tags StartRecord wrote back to the names the stream factory knows. An unknown tag
    // gives null and that medium is left out.
    const char* video = header.nVideoTag == FourCC("H264")   ? "h264"
                        : header.nVideoTag == FourCC("YUVO") ? "yuvo"
                                                             : nullptr;
    const char* audio = header.nAudioTag == FourCC("PCMA")   ? "pcma"
                        : header.nAudioTag == FourCC("PCMU") ? "pcmu"
                        : header.nAudioTag == FourCC("7221") ? "g7221"
                        : header.nAudioTag == FourCC("FAAC") ? "MP4A-LATM"
                                                             : nullptr;
    for (const char* name : {video, audio}) {
        RTSPStreamInfo* info = name ? CreateStream(name) : nullptr;
        if (!info) continue;
        CRTSPClientStream* stream = info->pStream;
        stream->m_nPrebufferMs = 0;
        // The frames come from the file, so these streams need no network ports.
        stream->m_bUseSockets = false;
        if (auto* h264 = dynamic_cast<CRTSPClientStreamH264*>(stream)) {
            // The size comes from the header, where StopRecord stored it.
            h264->SetPictureSize(header.nWidth, header.nHeight);
        }
        if (!stream->Open()) {
            DestroyStream(info);
            continue;
        }
        LockHold streams(m_lockStream);
        m_listStream.push_back(info);
    }
    m_range.Clear();
    m_range.m_nKind = Range::KIND_NPT;
    m_range.m_nptStart.kind = Range::POINT_SECONDS;
    m_range.m_nptEnd.kind = Range::POINT_SECONDS;
    // The start stays at second 0, so the RANGE notification gives the length of the recording.
    m_range.m_nptEnd.seconds = header.nDuration;

    LockHold streams(m_lockStream);
    // One usable medium is enough; with none the file is closed and the result is 0.
    if (m_listStream.empty()) {
        fclose(m_pPlayFile);
        m_pPlayFile = nullptr;
        return 0;
    }
    m_bPlayFileRun = true;
    m_bPlayFilePause = false;
    m_bPlayFileEof = false;
    {
        LockHold messages(m_lockPlayFileMsg);
        // A pause or seek left over from an earlier playback must not act on this one.
        m_listPlayFileMsg.clear();
    }
    for (RTSPStreamInfo* info : m_listStream) info->pStream->StartThreads(false);
    // The new thread needs m_lockStream to copy the stream list, so it waits there until this
    // method returns.
    m_hPlayFileThread = std::thread(&CRTSPClient::PlayFileThread, this);
    return 1;
}

void CRTSPClient::PostPlayFileMsg(int type, int value)
{
    LockHold messages(m_lockPlayFileMsg);
    // Messages are only queued; PlayFileThread takes one per round, so a pause shows its effect a
    // little later.
    m_listPlayFileMsg.push_back(ControlMsg{type, value});
}

int CRTSPClient::PlayFilePause()
{
    if (!m_bPlayFileRun) return 0;
    PostPlayFileMsg(PLAYFILE_PAUSE, 0);
    return 1;
}

int CRTSPClient::PlayFileReplay()
{
    if (!m_bPlayFileRun) return 0;
    PostPlayFileMsg(PLAYFILE_RESUME, 0);
    return 1;
}

void CRTSPClient::StopPlayFile()
{
    if (!m_hPlayFileThread.joinable() && !m_pPlayFile) return;
    m_bPlayFileRun = false;
    // The thread must be gone before the file is closed and the streams are destroyed, because it
    // uses both without a lock.
    if (m_hPlayFileThread.joinable()) m_hPlayFileThread.join();
    if (m_pPlayFile) fclose(m_pPlayFile);
    m_pPlayFile = nullptr;
    {
        // Taken here, so the caller must not hold m_lockStream.
        LockHold streams(m_lockStream);
        DestroyAllStreams();
    }
    m_nState = STATE_INIT;
}

void CRTSPClient::OnPlayPosition(uint32_t elapsedMs)
{
    if (m_nState != STATE_PLAYING || m_bPlayFilePause) return;
    // Whole seconds are scaled and added to the start: with a start of 10, 5500 ms and a scale of
    // 2 the position is 10 + 5 * 2 = 20.
    uint32_t position = m_rangeStart.seconds + static_cast<uint32_t>((elapsedMs / 1000) * m_fScale);
    m_rangePos.kind = Range::POINT_SECONDS;
    m_rangePos.seconds = position;
    Notify("PLAYPOS", rtsp_client_detail::Decimal(position).c_str(), nullptr);
}

void CRTSPClient::PlayFileThread()
{
    using namespace rtsp_client_detail;
    RTSP_LOG(CLog::LEVEL_INFO, kModule, "play record file thread start ...\n");
    Notify("RANGE", Decimal(static_cast<int64_t>(m_range.m_nptEnd.seconds) - m_range.m_nptStart.seconds).c_str(),
           nullptr);
    m_nState = STATE_PLAYING;

    // A copy of the pointers is enough for the whole run, because StopPlayFile joins this thread
    // before it destroys the streams.
    std::vector<CRTSPClientStream*> streams;
    {
        LockHold lock(m_lockStream);
        for (RTSPStreamInfo* info : m_listStream) streams.push_back(info->pStream);
    }
    // Streams listed here get the restart mark on their next frame, once each, since erase takes
    // them out again.
    std::set<CRTSPClientStream*> restart;
    auto markAll = [&] { restart.insert(streams.begin(), streams.end()); };
    CRTSPClientStream* clockStream = nullptr;
    // base is a file timestamp and start the clock time that belongs to it. A base of -1 asks for
    // a new pair at the next clock frame.
    int64_t base = -1, start = 0;
    std::vector<uint8_t> buffer;
    const uint32_t h264 = FourCC("H264");

    while (m_bPlayFileRun) {
        ControlMsg msg;
        if (TakeFront(m_lockPlayFileMsg, m_listPlayFileMsg, msg)) {
            if (msg.nType == PLAYFILE_END) break;
            if (msg.nType == PLAYFILE_PAUSE) {
                markAll();
                m_bPlayFilePause = true;
                base = -1;
            } else if (msg.nType == PLAYFILE_RESUME) {
                m_bPlayFilePause = false;
                // Without a new base the time spent paused would count as delay, and frames would
                // rush out to catch up.
                base = -1;
            } else if (msg.nType == PLAYFILE_SEEK) {
                RTSP_LOG(CLog::LEVEL_INFO, kModule, "seek pos = %d", msg.nValue);
                if (msg.nValue >= 0) {
                    markAll();
                    m_bPlayFileEof = false;
                    // Records have no index, so a seek goes through the file from its start,
                    // reading the heads and jumping over the payloads.
                    rewind(m_pPlayFile);
                    MediaFileHeaderInfo2 header;
                    if (!ReadFileHeader(header)) break;
                    int64_t origin = -1;
                    for (;;) {
                        uint8_t head[12];
                        if (fread(head, 1, sizeof(head), m_pPlayFile) != sizeof(head)) {
                            m_bPlayFileEof = true;
                            break;
                        }
                        uint32_t timestamp = MediaFileHeaderInfo2::GetUInt32(head + 4);
                        uint32_t length = MediaFileHeaderInfo2::GetUInt32(head + 8);
                        if (length > kMaxRecordLength || fseek(m_pPlayFile, length, SEEK_CUR) != 0) {
                            m_bPlayFileEof = true;
                            break;
                        }
                        RTSP_LOG(CLog::LEVEL_INFO, kModule, "seek pos timestamp = %u", timestamp);
                        if (origin < 0) origin = timestamp;
                        // The target counts from the first record: when that one is at 5000 ms, a
                        // seek to 10 looks for the first timestamp of 15000 or more.
                        if (timestamp >= origin + static_cast<int64_t>(msg.nValue) * 1000) break;
                    }
                    markAll();
                    m_bPlayFilePause = false;
                }
                base = -1;
            }
        }

        // At the end of the file the thread stays and waits, so a later seek can start playback
        // again.
        if (m_bPlayFilePause || m_bPlayFileEof) {
            // One second, in slices, so a message or a stop is taken at once.
            for (int slice = 0; slice < 20 && m_bPlayFileRun; ++slice) {
                {
                    LockHold messages(m_lockPlayFileMsg);
                    if (!m_listPlayFileMsg.empty()) break;
                }
                m_pClock->SleepMs(50);
            }
            continue;
        }

        uint8_t head[12];
        // A head cut off by an interrupted recording counts as the end of the file.
        if (fread(head, 1, sizeof(head), m_pPlayFile) != sizeof(head)) {
            m_bPlayFileEof = true;
            continue;
        }
        uint32_t tag = MediaFileHeaderInfo2::GetTag(head);
        uint32_t timestamp = MediaFileHeaderInfo2::GetUInt32(head + 4);
        uint32_t length = MediaFileHeaderInfo2::GetUInt32(head + 8);
        if (length > kMaxRecordLength) {
            // No recorder writes such a record: the rest of the file cannot be trusted.
            RTSP_LOG(CLog::LEVEL_WARNING, kModule, " record of %u bytes, taken as the end of the file", length);
            m_bPlayFileEof = true;
            continue;
        }
        CRTSPClientStream* stream = nullptr;
        for (CRTSPClientStream* s : streams)
            if (s->m_nCodecFourCC == tag) stream = s;
        if (!stream) {
            // A record for which no stream was opened is passed over, so the other medium still
            // plays.
            if (fseek(m_pPlayFile, length, SEEK_CUR) != 0) m_bPlayFileEof = true;
            continue;
        }
        // The buffer only grows, so it soon fits the largest record and is not allocated again for
        // each.
        if (buffer.size() < length) buffer.resize(length);
        if (fread(buffer.data(), 1, length, m_pPlayFile) != length) {
            m_bPlayFileEof = true;
            continue;
        }
        // The first H264 stream sets the pace and reports the position. Other frames are passed on
        // in file order and so follow its timing; without H264 nothing is paced here.
        if (!clockStream && tag == h264) {
            clockStream = stream;
            stream->m_bReportPos = true;
        }
        // A base time of 0 means not set, so the first record's timestamp becomes the zero point
        // of the stream.
        if (stream->m_nBaseTime == 0) stream->m_nBaseTime = timestamp;

        auto frame = std::make_unique<CRTSPClientStream::FrameInfo>();
        // The padding behind the payload is zeroed and not counted in nLen.
        frame->data.assign(static_cast<size_t>(length) + CRTSPClientStream::kInputPadding, 0);
        memcpy(frame->data.data(), buffer.data(), length);
        frame->nLen = static_cast<int32_t>(length);
        frame->nTimestamp = timestamp;
        frame->nType = static_cast<uint32_t>(-1);
        if (restart.erase(stream)) frame->bRestart = 1;

        if (stream == clockStream) {
            int64_t now = Now();
            // A timestamp lower than the base, as after a backward seek, starts the timing afresh.
            if (base < 0 || timestamp < base) {
                base = timestamp;
                start = now;
            } else {
                // With base 1000 and start 50000, a frame at 1040 handled at clock time 50010
                // waits 50000 + 40 - 50010 = 30 ms. A negative result means that the frame is late
                // and goes out at once.
                int64_t wait = start + (timestamp - base) - now;
                // A wait of more than 4 seconds is taken as a jump in the timestamps: the frame
                // goes out now and the next one sets a new base.
                if (wait > 4000) base = -1;
                else if (wait > 0) m_pClock->SleepMs(wait);
            }
        }
        stream->AddFrame(std::move(frame));
    }
    RTSP_LOG(CLog::LEVEL_INFO, kModule, " play file thread exit");
}

}  // namespace rtsp
