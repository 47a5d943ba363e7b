// The session against a scripted server on loopback: requests and their order, replies and
// notifications, Digest answers, redirects, time-outs and keep-alives on a test clock,
// interleaved frames and the UDP silence check.
#include <gtest/gtest.h>

#include <cstdio>

#include "CLog.h"
#include "CRTSPClient.h"
#include "Digest.h"
#include "FakeRtspServer.h"
#include "MD5.h"
#include "ResidentMemory.h"
#include "RtpPackets.h"
#include "TextHelpers.h"

using namespace rtsp;
using namespace rtsp_test;

namespace {

const char* const kSdp =
    "v=0\r\no=- 1 1 IN IP4 127.0.0.1\r\ns=cam\r\nt=0 0\r\na=control:*\r\n"
    "m=video 0 RTP/AVP 96\r\na=rtpmap:96 H264/90000\r\n"
    "a=fmtp:96 packetization-mode=1;sprop-parameter-sets=Z0LAFdkBQfsBagwMDUoAAAMAAgAAAwB5HixckA==,aMuMsg==\r\n"
    "a=control:stream=0\r\n"
    "m=audio 0 RTP/AVP 8\r\na=rtpmap:8 PCMA/8000\r\na=control:stream=1\r\n";

// What a plain server answers; `session` is the Session header value of SETUP and PLAY.
// The description's base is the DESCRIBE address followed by "/".
std::optional<std::string> Standard(const RtspRequest& r, const std::string& session = "12345678;timeout=60",
                                    const char* sdp = kSdp)
{
    std::string base = r.method == "DESCRIBE" ? r.uri + "/" : r.uri;
    if (r.method == "DESCRIBE")
        return FakeRtspServer::Reply(r, 200, "Content-Type: application/sdp\r\nContent-Base: " + base + "\r\n", sdp);
    if (r.method == "SETUP") {
        std::string transport = r.Header("transport");
        if (transport.find("UDP") != std::string::npos) transport += ";server_port=9-10";
        return FakeRtspServer::Reply(r, 200, "Transport: " + transport + "\r\nSession: " + session + "\r\n");
    }
    if (r.method == "PLAY")
        return FakeRtspServer::Reply(r, 200,
                                     "RTP-Info: url=" + base + "stream=0;seq=100;rtptime=900000,url=" + base
                                         + "stream=1;seq=7;rtptime=16000\r\nRange: npt=now-\r\nSession: " + session
                                         + "\r\n");
    if (r.method == "TEARDOWN" || r.method == "OPTIONS") return FakeRtspServer::Reply(r, 200);
    return std::nullopt;
}

struct Observed : Notes {
    std::atomic<int> pcmBytes{0};
    std::atomic<int> sysMsgs{0};
};

void OnSessionPcm(int, int, int, const uint8_t*, int length, uint32_t, RTSPStreamInfo* info)
{
    static_cast<Observed*>(static_cast<Notes*>(info->pUser))->pcmBytes += length;
}

// A session on the test clock whose streams report their 8-second window quickly.
class TestSession : public CRTSPClient {
public:
    explicit TestSession(Observed& observed, TestClock& clock, bool tcp = true) : m_observed(observed)
    {
        m_pClock = &clock;
        m_bUseTCP = tcp;
        m_pUser = static_cast<Notes*>(&observed);
        m_pfnNotify = &Notes::Callback;
        m_pfnAudioFrame = &OnSessionPcm;
        m_nSelectMs = 20;
    }
    ~TestSession() override { Stop(); }
    RTSPStreamInfo* CreateStream(const char* name) override
    {
        RTSPStreamInfo* info = CRTSPClient::CreateStream(name);
        if (info) {
            info->pStream->m_nWaitMs = 20;
            info->pStream->m_nWindowMs = 100;
            info->pStream->m_nPunchPeriodMs = 50;
        }
        return info;
    }
    void PostSysMsg(int type, int32_t streamId, const char* name, const char* text) override
    {
        CRTSPClient::PostSysMsg(type, streamId, name, text);
        ++m_observed.sysMsgs;
    }
    void AddRecordFrame(std::unique_ptr<MediaFrameStruct> frame) override
    {
        ++recordFrames;
        CRTSPClient::AddRecordFrame(std::move(frame));
    }
    std::atomic<int> recordFrames{0};

private:
    Observed& m_observed;
};

// A scripted server, a session on the test clock and what the session reported.
struct Rig {
    explicit Rig(FakeRtspServer::Handler handler, bool tcp = true)
        : server(std::move(handler), &clock), session(notes, clock, tcp)
    {
    }
    // Plays the server's "cam", with user information when given ("user:password").
    bool Play(const std::string& userInfo = "")
    {
        std::string url = server.Url();
        if (!userInfo.empty()) url.insert(7, userInfo + "@");
        return session.Play(url.c_str()) == 1;
    }
    TestClock clock;
    Observed notes;
    FakeRtspServer server;
    TestSession session;
};

// The address of the request's server with another path.
std::string SameServer(const RtspRequest& r, const std::string& path)
{
    return r.uri.substr(0, r.uri.find('/', 7)) + "/" + path;
}

// The value of one parameter of an Authorization header.
std::string AuthParam(const std::string& header, const std::string& name)
{
    size_t at = header.find(name + "=");
    if (at == std::string::npos) return std::string();
    at += name.size() + 1;
    if (header[at] == '"') return header.substr(at + 1, header.find('"', at + 1) - at - 1);
    return header.substr(at, header.find_first_of(", ", at) - at);
}

std::string Md5Hex(const std::string& text)
{
    MD5Context context;
    MD5Init(&context);
    MD5Update(&context, text.data(), static_cast<uint32_t>(text.size()));
    unsigned char digest[16];
    MD5Final(digest, &context);
    HASHHEX hex;
    DigestToHex(digest, hex);
    return hex;
}

// The RFC 2617 response the server expects for this request.
std::string ExpectedResponse(const RtspRequest& r, const std::string& user, const std::string& password,
                             const std::string& realm, const std::string& nonce)
{
    std::string auth = r.Header("authorization");
    std::string ha1 = Md5Hex(user + ":" + realm + ":" + password);
    std::string ha2 = Md5Hex(r.method + ":" + AuthParam(auth, "uri"));
    if (AuthParam(auth, "qop").empty()) return Md5Hex(ha1 + ":" + nonce + ":" + ha2);
    return Md5Hex(ha1 + ":" + nonce + ":" + AuthParam(auth, "nc") + ":" + AuthParam(auth, "cnonce") + ":auth:" + ha2);
}

}  // namespace

TEST(SessionTest, PlaysAndTearsDownOverTcp)
{
    Rig rig([&](const RtspRequest& r) { return Standard(r); });
    auto& [clock, notes, server, session] = rig;
    ASSERT_TRUE(rig.Play());
    ASSERT_TRUE(notes.Wait("PLAY", "200"));

    auto requests = server.Requests();
    ASSERT_GE(requests.size(), 4u);
    const RtspRequest& describe = requests[0];
    EXPECT_EQ(describe.method, "DESCRIBE");
    EXPECT_EQ(describe.cseq, 1);
    EXPECT_EQ(describe.Header("accept"), "application/sdp");
    EXPECT_FALSE(describe.Has("user-agent"));
    EXPECT_EQ(requests[1].method, "SETUP");
    EXPECT_EQ(requests[1].uri, server.Url("cam/stream=0"));
    EXPECT_EQ(requests[1].Header("transport"), "RTP/AVP/TCP;unicast;interleaved=0-1");
    EXPECT_FALSE(requests[1].Has("session"));
    EXPECT_EQ(requests[2].method, "SETUP");
    EXPECT_EQ(requests[2].Header("transport"), "RTP/AVP/TCP;unicast;interleaved=2-3");
    EXPECT_EQ(requests[2].Header("session"), "12345678");
    EXPECT_EQ(requests[3].method, "PLAY");
    EXPECT_EQ(requests[3].uri, server.Url("cam/"));
    EXPECT_EQ(requests[3].Header("session"), "12345678");
    EXPECT_EQ(requests[3].Header("scale"), "1.0");
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(requests[i].cseq, static_cast<int>(i) + 1);

    // No DESCRIBE notification on success; every SETUP is reported.
    EXPECT_EQ(notes.Count("DESCRIBE"), 0u);
    EXPECT_EQ(notes.Count("SETUP", "200"), 2u);

    // A server OPTIONS gets the Public list in its order; RTCP and unknown channels are
    // dropped, PCMA on channel 2 is decoded; a frame of 65,535 bytes keeps the session.
    server.Send("OPTIONS * RTSP/1.0\r\nCSeq: 77\r\n\r\n");
    ASSERT_TRUE(Eventually([&] { return server.Count("RTSP/1.0") == 1; }));
    RtspRequest answer = server.Requests("RTSP/1.0").front();
    EXPECT_EQ(answer.text.substr(0, 15), "RTSP/1.0 200 OK");
    EXPECT_EQ(answer.cseq, 77);
    EXPECT_EQ(answer.Header("public"), "DESCRIBE,OPTIONS,PAUSE,PLAY,SETUP,RECORD,ANNOUNCE,TEARDOWN");

    Bytes alaw(160, 0xD5);
    std::string big(65535, '\x01');
    for (uint16_t seq = 0; seq < 3; ++seq) {
        Bytes packet = RtpPacket(seq, seq * 160u, alaw, 8);
        std::string payload(packet.begin(), packet.end());
        server.Send(FakeRtspServer::Interleaved(1, payload) + FakeRtspServer::Interleaved(3, payload)
                    + FakeRtspServer::Interleaved(0, big) + FakeRtspServer::Interleaved(2, payload));
    }
    ASSERT_TRUE(Eventually([&] { return notes.pcmBytes == 3 * 320; }));
    EXPECT_EQ(notes.Count("SYSTEM"), 0u);

    session.Stop();
    ASSERT_EQ(server.Count("TEARDOWN"), 1u);
    EXPECT_EQ(server.Requests("TEARDOWN").front().Header("session"), "12345678");
    EXPECT_EQ(server.Requests("TEARDOWN").front().uri, server.Url("cam/"));
    EXPECT_EQ(notes.Count("TEARDOWN", "200"), 1u);
    auto all = notes.All();
    ASSERT_FALSE(all.empty());
    EXPECT_EQ(all.back().method, "URL_TYPE");
    EXPECT_EQ(all.back().code, "-1");
    EXPECT_EQ(all.back().description, "(null)");
}

TEST(SessionTest, StopSendsTheTeardownWithoutWaitingForTheSelectPeriod)
{
    Rig rig([&](const RtspRequest& r) { return Standard(r); });
    auto& [clock, notes, server, session] = rig;
    // The play thread sits in select far longer than Stop waits for the TEARDOWN reply.
    session.m_nSelectMs = 60000;
    session.m_nStopWaitMs = 30000;
    ASSERT_TRUE(rig.Play());
    ASSERT_TRUE(notes.Wait("PLAY", "200"));
    session.Stop();
    EXPECT_EQ(server.Count("TEARDOWN"), 1u);
    EXPECT_EQ(notes.Count("TEARDOWN", "200"), 1u);
}

TEST(SessionTest, UdpSetupOffersClientPortsAndSilenceEndsTheSession)
{
    Rig rig([&](const RtspRequest& r) { return Standard(r); }, false);
    auto& [clock, notes, server, session] = rig;
    ASSERT_TRUE(rig.Play());
    ASSERT_TRUE(notes.Wait("PLAY", "200"));
    std::string transport = server.Requests("SETUP").front().Header("transport");
    int first = 0, second = 0;
    ASSERT_EQ(sscanf(transport.c_str(), "RTP/AVP/UDP;unicast;client_port=%d-%d", &first, &second), 2) << transport;
    EXPECT_EQ(second, first + 1);
    EXPECT_GE(first, 40100);

    // No datagram in a stream's window: TEARDOWN, the "700" report, and the end.
    ASSERT_TRUE(notes.Wait("SYSTEM", "700"));
    for (const auto& n : notes.All()) {
        if (n.method == "SYSTEM") {
            EXPECT_EQ(n.description, "can't recv media data.");
        }
    }
    ASSERT_TRUE(notes.Wait("URL_TYPE"));
    EXPECT_GE(server.Count("TEARDOWN"), 1u);
    EXPECT_EQ(notes.Count("TEARDOWN", "200"), 1u);
}

TEST(SessionTest, SilenceCheckNeverRunsOverTcp)
{
    Rig rig([&](const RtspRequest& r) { return Standard(r); }, true);
    auto& [clock, notes, server, session] = rig;
    ASSERT_TRUE(rig.Play());
    ASSERT_TRUE(notes.Wait("PLAY", "200"));
    ASSERT_TRUE(Eventually([&] { return notes.sysMsgs >= 4; }));
    ASSERT_TRUE(clock.WaitReads(3));
    EXPECT_EQ(notes.Count("SYSTEM"), 0u);
    EXPECT_EQ(server.Count("TEARDOWN"), 0u);
}

TEST(SessionTest, FailingRepliesEndTheSession)
{
    struct Case {
        const char* name;
        std::function<std::optional<std::string>(const RtspRequest&)> answer;
        const char* method;
        const char* code;
        const char* description;
    };
    const Case cases[] = {
        {"301",
         [](const RtspRequest& r) { return FakeRtspServer::Reply(r, 301, "Location: rtsp://127.0.0.1:1/x\r\n"); },
         "DESCRIBE", "301", ""},
        {"404", [](const RtspRequest& r) { return FakeRtspServer::Reply(r, 404); }, "DESCRIBE", "404", ""},
        {"no description",
         [](const RtspRequest& r) { return FakeRtspServer::Reply(r, 200, "Content-Type: application/sdp\r\n"); },
         "DESCRIBE", "400", ""},
        {"SETUP refused",
         [](const RtspRequest& r) {
             return r.method == "SETUP" ? FakeRtspServer::Reply(r, 461) : Standard(r);
         },
         "SETUP", "461", ""},
        {"SETUP without Transport",
         [](const RtspRequest& r) {
             return r.method == "SETUP" ? FakeRtspServer::Reply(r, 200, "Session: 1\r\n") : Standard(r);
         },
         "SETUP", "400", ""},
        {"PLAY refused",
         [](const RtspRequest& r) {
             return r.method == "PLAY" ? FakeRtspServer::Reply(r, 454) : Standard(r);
         },
         "PLAY", "454", ""},
        {"no status line",
         [](const RtspRequest&) { return std::optional<std::string>("garbage\r\n\r\n"); },
         "DESCRIBE", "451", "Parse message rror"},
        {"status line of another protocol",
         [](const RtspRequest& r) {
             return std::optional<std::string>("HTTP/1.1 400 Bad Request\r\nCSeq: " + std::to_string(r.cseq)
                                               + "\r\nContent-Length: 0\r\n\r\n");
         },
         "DESCRIBE", "451", "not an RTSP answer: HTTP/1.1 400 Bad Request"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rig rig([&](const RtspRequest& r) { return c.answer(r); });
        auto& [clock, notes, server, session] = rig;
        ASSERT_TRUE(rig.Play());
        ASSERT_TRUE(notes.Wait("URL_TYPE"));
        EXPECT_EQ(notes.Count(c.method, c.code), 1u);
        for (const auto& n : notes.All()) {
            if (n.method == c.method && n.code == c.code) {
                EXPECT_EQ(n.description, c.description);
            }
        }
        EXPECT_EQ(server.Connections(), 1);
        EXPECT_EQ(server.Count("RTSP/1.0"), 0u) << "an answer is never answered";
    }
}

namespace {

// A server of another protocol on the RTSP port: it reads the request's first line or its whole
// head, writes its answer and closes the connection.
class AnswerAndCloseServer {
public:
    AnswerAndCloseServer(std::string answer, bool readWholeHead)
    {
        m_listen = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(m_listen, reinterpret_cast<sockaddr*>(&a), sizeof(a));
        listen(m_listen, 1);
        socklen_t len = sizeof(a);
        getsockname(m_listen, reinterpret_cast<sockaddr*>(&a), &len);
        m_port = ntohs(a.sin_port);
        m_thread = std::thread([this, answer = std::move(answer), readWholeHead] {
            int fd = accept(m_listen, nullptr, nullptr);
            if (fd < 0) return;
            std::string head;
            char c;
            const char* end = readWholeHead ? "\r\n\r\n" : "\r\n";
            while (head.find(end) == std::string::npos && recv(fd, &c, 1, 0) == 1) head += c;
            send(fd, answer.data(), answer.size(), MSG_NOSIGNAL);
            close(fd);
        });
    }
    ~AnswerAndCloseServer()
    {
        shutdown(m_listen, SHUT_RDWR);
        m_thread.join();
        close(m_listen);
    }
    std::string Url() const { return "rtsp://127.0.0.1:" + std::to_string(m_port) + "/cam"; }

private:
    int m_listen = -1;
    uint16_t m_port = 0;
    std::thread m_thread;
};

} // namespace

TEST(SessionTest, AServerOfAnotherProtocolThatClosesAfterItsAnswerIsNamed)
{
    const std::string html = "<html><body>Bad request</body></html>";
    const struct Case {
        const char* name;
        std::string answer;
        bool readWholeHead;
        std::string description;
    } cases[] = {
        {"a whole answer", "HTTP/1.1 400 Bad Request\r\nContent-Length: " + std::to_string(html.size())
                               + "\r\nConnection: close\r\n\r\n" + html,
         true, "not an RTSP answer: HTTP/1.1 400 Bad Request"},
        {"an answer to the first line", "HTTP/1.0 400 Bad Request\r\nConnection: close\r\n\r\n" + html, false,
         "not an RTSP answer: HTTP/1.0 400 Bad Request"},
        {"a head that never ends", "HTTP/1.1 400 Bad Request\r\nConnection: close\r\n", true,
         "not an RTSP answer: HTTP/1.1 400 Bad Request"},
        {"lines ended by LF alone", "HTTP/1.0 400 Bad Request\nConnection: close\n\n" + html, true,
         "not an RTSP answer: HTTP/1.0 400 Bad Request"},
        {"one line of another protocol", "SSH-2.0-OpenSSH_9.2p1\r\n", true, "not an RTSP answer: SSH-2.0-OpenSSH_9.2p1"},
        {"a line with control bytes", std::string("220 \x01\x02mail\x7f ready"), true,
         "not an RTSP answer: 220 ??mail? ready"},
        {"nothing at all", "", true, "not an RTSP answer: the peer closed without answering"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AnswerAndCloseServer server(c.answer, c.readWholeHead);
        TestClock clock;
        Observed notes;
        TestSession session(notes, clock);
        ASSERT_EQ(session.Play(server.Url().c_str()), 1);
        ASSERT_TRUE(notes.Wait("URL_TYPE"));
        const auto all = notes.All();
        ASSERT_EQ(all.size(), 2u);
        EXPECT_EQ(all[0].method, "DESCRIBE");
        EXPECT_EQ(all[0].code, "451");
        EXPECT_EQ(all[0].description, c.description);
    }
}

TEST(SessionTest, PeerCloseAndBadUrls)
{
    Rig rig([&](const RtspRequest& r) { return Standard(r); });
    auto& [clock, notes, server, session] = rig;
    EXPECT_EQ(session.Play("rtsp://127.0.0.1:70000/cam"), 0);
    EXPECT_EQ(session.Play(nullptr), 0);
    EXPECT_TRUE(notes.All().empty());
    // A server that closes while playing: its own report, whatever the last system error was.
    ASSERT_TRUE(rig.Play());
    ASSERT_TRUE(notes.Wait("PLAY", "200"));
    server.CloseConnection();
    ASSERT_TRUE(notes.Wait("URL_TYPE"));
    ASSERT_EQ(notes.Count("SYSTEM", "100"), 1u);
    for (const auto& n : notes.All()) {
        if (n.method == "SYSTEM") {
            EXPECT_EQ(n.description, "connection closed by the peer");
        }
    }
}

// Every media section holds buffers and a UDP port pair: 1,900 of them (118 KB of description)
// are refused before any is made, as is one more than the client sets up.
TEST(SessionTest, ADescriptionWithMoreMediaThanTheClientSetsUpIsRefused)
{
    constexpr int64_t kMiB = 1024 * 1024;
    for (size_t sections : {CRTSPClient::kMaxStreams, CRTSPClient::kMaxStreams + 1, size_t{1900}}) {
        SCOPED_TRACE(sections);
        std::string sdp = "v=0\r\no=- 1 1 IN IP4 127.0.0.1\r\ns=cam\r\nt=0 0\r\na=control:*\r\n";
        for (size_t i = 0; i < sections; ++i)
            sdp += "m=video 0 RTP/AVP 96\r\na=rtpmap:96 H264/90000\r\na=control:stream=" + std::to_string(i) + "\r\n";
        Rig rig([&](const RtspRequest& r) { return Standard(r, "12345678;timeout=60", sdp.c_str()); });
        auto& [clock, notes, server, session] = rig;
        rtsp_test::ResetPeakResident();
        const int64_t before = rtsp_test::ResidentBytes();
        ASSERT_TRUE(rig.Play());
        if (sections == CRTSPClient::kMaxStreams) {
            ASSERT_TRUE(notes.Wait("PLAY", "200"));
            EXPECT_EQ(server.Count("SETUP"), sections);
            continue;
        }
        ASSERT_TRUE(notes.Wait("URL_TYPE"));
        EXPECT_EQ(server.Count("SETUP"), 0u);
        ASSERT_EQ(notes.Count("DESCRIBE", "600"), 1u);
        for (const auto& n : notes.All()) {
            if (n.method == "DESCRIBE") {
                EXPECT_EQ(n.description, "too many media sections: " + std::to_string(sections) + ", at most 8");
            }
        }
        EXPECT_EQ(notes.Count("SYSTEM"), 0u);
        EXPECT_LE(rtsp_test::PeakResidentBytes() - before, 64 * kMiB);
    }
}

TEST(SessionTest, RepliesWithAnotherCSeqAreIgnored)
{
    Rig rig(
        [&](const RtspRequest& r) -> std::optional<std::string> {
            if (r.method == "DESCRIBE")
                return FakeRtspServer::Reply(r, 404, "", "", r.cseq + 40) + *Standard(r);
            return Standard(r);
        });
    auto& [clock, notes, server, session] = rig;
    ASSERT_TRUE(rig.Play());
    ASSERT_TRUE(notes.Wait("PLAY", "200"));
    EXPECT_EQ(notes.Count("DESCRIBE"), 0u);
}

TEST(SessionTest, RequestTimeoutsFollowTheFirstByte)
{
    struct Case {
        const char* name;
        FakeRtspServer::Handler answer;
        const char* method;  // the request left unanswered
        int64_t timeoutMs;
    };
    const Case cases[] = {
        {"no byte at all", [](const RtspRequest&) { return std::nullopt; }, "DESCRIBE", 6000},
        {"after the first byte", [](const RtspRequest& r) { return r.method == "SETUP" ? std::nullopt : Standard(r); },
         "SETUP", 16000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rig rig(c.answer);
        auto& [clock, notes, server, session] = rig;
        ASSERT_TRUE(rig.Play());
        ASSERT_TRUE(server.WaitCount(c.method, 1));
        clock.Advance(c.timeoutMs);
        ASSERT_TRUE(clock.WaitReads(3));
        EXPECT_EQ(notes.Count(c.method), 0u);
        clock.Advance(1);
        ASSERT_TRUE(notes.Wait(c.method, "408"));
        ASSERT_TRUE(notes.Wait("URL_TYPE"));
        EXPECT_EQ(server.Count(c.method), 1u);
        // Stop sends no TEARDOWN without a control URL, nor once the play thread has ended.
        session.Stop();
        EXPECT_EQ(server.Count("TEARDOWN"), 0u);
    }
}

TEST(SessionTest, KeepAliveRhythm)
{
    struct Case {
        const char* session;
        std::vector<int64_t> expected;  // ms after the PLAY reply
    };
    const Case cases[] = {
        {"abc;timeout=20", {10000, 20000, 30000, 40000}},
        {"abc", {0, 30000}},  // no time-out given: 60 s, the first at once
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.session);
        Rig rig([&](const RtspRequest& r) { return Standard(r, c.session); });
        auto& [clock, notes, server, session] = rig;
        ASSERT_TRUE(rig.Play());
        ASSERT_TRUE(notes.Wait("PLAY", "200"));
        int64_t played = clock.Now();
        for (int second = 0; second <= 45; ++second) {
            ASSERT_TRUE(clock.WaitReads(2));
            ASSERT_TRUE(server.WaitIdle());
            clock.Advance(1000);
        }
        std::vector<int64_t> times;
        for (const RtspRequest& r : server.Requests("OPTIONS")) {
            times.push_back(r.clockMs - played);
            EXPECT_EQ(r.Header("session"), "abc");
            EXPECT_EQ(r.uri, server.Url("cam/"));
        }
        EXPECT_EQ(times, c.expected);
    }
}

TEST(SessionTest, UnansweredKeepAliveWhilePlayingIsDropped)
{
    Rig rig([](const RtspRequest& r) { return r.method == "OPTIONS" ? std::nullopt : Standard(r, "abc"); });
    auto& [clock, notes, server, session] = rig;
    ASSERT_TRUE(rig.Play());
    ASSERT_TRUE(notes.Wait("PLAY", "200"));
    ASSERT_TRUE(server.WaitCount("OPTIONS", 1));
    clock.Advance(16001);
    ASSERT_TRUE(clock.WaitReads(3));
    clock.Advance(14000);
    ASSERT_TRUE(server.WaitCount("OPTIONS", 2));
    EXPECT_EQ(notes.Count("OPTIONS"), 0u);
    EXPECT_EQ(notes.Count("URL_TYPE"), 0u);
}

TEST(SessionTest, DescriptionWithoutUsableMediaSendsNoSetup)
{
    const char* sdp =
        "v=0\r\no=- 1 1 IN IP4 127.0.0.1\r\ns=cam\r\nt=0 0\r\n"
        "m=video 0 RTP/AVP 26\r\na=rtpmap:26 JPEG/90000\r\na=control:stream=0\r\n"
        "m=audio 0 RTP/AVP 97\r\na=rtpmap:97 MP4A-LATM/44100\r\na=control:stream=1\r\n"
        "m=application 0 RTP/AVP 98\r\na=rtpmap:98 H264/90000\r\n";
    Rig rig([&](const RtspRequest& r) { return Standard(r, "1", sdp); });
    auto& [clock, notes, server, session] = rig;
    ASSERT_TRUE(rig.Play());
    ASSERT_TRUE(server.WaitCount("DESCRIBE", 1));
    ASSERT_TRUE(server.WaitIdle());
    ASSERT_TRUE(clock.WaitReads(3));
    EXPECT_EQ(server.Requests().size(), 1u);
    EXPECT_TRUE(notes.All().empty());
}

TEST(SessionTest, DigestRetriesAtMostThreeTimes)
{
    Rig rig([](const RtspRequest& r) {
        return FakeRtspServer::Reply(r, 401, "WWW-Authenticate: Digest realm=\"cams\", nonce=\"n1\"\r\n");
    });
    auto& [clock, notes, server, session] = rig;
    ASSERT_TRUE(rig.Play("user:pw"));
    ASSERT_TRUE(notes.Wait("URL_TYPE"));
    EXPECT_EQ(notes.Count("DESCRIBE", "401"), 1u);
    auto describes = server.Requests("DESCRIBE");
    ASSERT_EQ(describes.size(), 4u);
    EXPECT_FALSE(describes[0].Has("authorization"));
    for (size_t i = 1; i < 4; ++i) {
        EXPECT_EQ(describes[i].cseq, static_cast<int>(i) + 1);
        EXPECT_EQ(describes[i].Header("user-agent"), "TREVANO/1.9");
        EXPECT_EQ(describes[i].Header("accept"), "application/sdp");
        std::string auth = describes[i].Header("authorization");
        EXPECT_EQ(AuthParam(auth, "username"), "user");
        EXPECT_EQ(AuthParam(auth, "uri"), server.Url());
        EXPECT_EQ(AuthParam(auth, "response"), ExpectedResponse(describes[i], "user", "pw", "cams", "n1"));
        EXPECT_EQ(describes[i].uri, server.Url());
    }
}

TEST(SessionTest, EveryRequestAfterAChallengeCarriesItsOwnAnswer)
{
    for (bool qop : {false, true}) {
        SCOPED_TRACE(qop ? "qop=auth" : "no qop");
        std::string challenge = std::string("WWW-Authenticate: Digest realm=\"cams\", nonce=\"abc\"")
                                + (qop ? ", qop=\"auth\"" : "") + "\r\n";
        Rig rig([&](const RtspRequest& r) -> std::optional<std::string> {
            std::string auth = r.Header("authorization");
            if (auth.empty() || AuthParam(auth, "response") != ExpectedResponse(r, "viewer", "s3cr3t", "cams", "abc"))
                return FakeRtspServer::Reply(r, 401, challenge);
            return Standard(r);
        });
        auto& [clock, notes, server, session] = rig;
        std::string logPath = ::testing::TempDir() + "session-digest.log";
        remove(logPath.c_str());
        CLog::Instance().OpenFile(logPath.c_str());
        ASSERT_TRUE(rig.Play("viewer:s3cr3t"));
        ASSERT_TRUE(notes.Wait("PLAY", "200"));
        session.Stop();
        EXPECT_EQ(notes.Count("TEARDOWN", "200"), 1u);
        auto requests = server.Requests();
        ASSERT_EQ(requests.size(), 6u);  // DESCRIBE twice, SETUP twice, PLAY, TEARDOWN
        for (size_t i = 1; i < requests.size(); ++i) {
            std::string auth = requests[i].Header("authorization");
            EXPECT_EQ(AuthParam(auth, "uri"), requests[i].uri) << requests[i].method;
            if (qop) {
                char nc[17];
                snprintf(nc, sizeof(nc), "%08zx", i);
                EXPECT_EQ(AuthParam(auth, "nc"), nc);
                EXPECT_EQ(AuthParam(auth, "qop"), "auth");
                EXPECT_FALSE(AuthParam(auth, "cnonce").empty());
            }
        }
        // The password reaches no log line, nor does an Authorization value.
        CLog::Instance().OpenFile("/dev/null");
        std::string log = ReadAll(logPath);
        EXPECT_NE(log.find("SETUP rtsp://127.0.0.1"), std::string::npos);
        EXPECT_EQ(log.find("s3cr3t"), std::string::npos);
        EXPECT_EQ(log.find("response="), std::string::npos);
        EXPECT_EQ(log.find("viewer"), std::string::npos);
    }
}

TEST(SessionTest, EscapedCredentialsAreDecodedForDigest)
{
    struct Case {
        const char* userInfo;  // as the address carries it
        const char* user;
        const char* password;
    } cases[] = {
        {"alice:s3cr%23t", "alice", "s3cr#t"},
        {"bob%40home:pa%2Fss%3F%25", "bob@home", "pa/ss?%"},
        {"carol:100%", "carol", "100%"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.userInfo);
        Rig rig([&](const RtspRequest& r) -> std::optional<std::string> {
            std::string auth = r.Header("authorization");
            if (AuthParam(auth, "username") != c.user
                || AuthParam(auth, "response") != ExpectedResponse(r, c.user, c.password, "cams", "n1"))
                return FakeRtspServer::Reply(r, 401, "WWW-Authenticate: Digest realm=\"cams\", nonce=\"n1\"\r\n");
            return Standard(r);
        });
        auto& [clock, notes, server, session] = rig;
        ASSERT_TRUE(rig.Play(c.userInfo));
        ASSERT_TRUE(notes.Wait("PLAY", "200"));
        EXPECT_EQ(server.Count("DESCRIBE"), 2u);
    }
}

TEST(SessionTest, UserInformationReachesNoLogLine)
{
    // A password with "/", "?", "@", white space or "://" in it, as typed, or an address
    // without a scheme: the address does not parse either.
    Rig rig([](const RtspRequest&) { return std::nullopt; });
    for (const char* url : {"rtsp://bob:pa/ss@127.0.0.1:70000/cam", "rtsp://bob:pa?ss@127.0.0.1:70000/cam",
                            "rtsp://bob:p@ss@127.0.0.1:70000/cam", "rtsp://bob:p ss@127.0.0.1:70000/cam",
                            "rtsp://bob:p\tss@127.0.0.1:70000/cam", "rtsp://bob:p://ss@127.0.0.1:70000/cam",
                            "rtsp://bob:p\r\nss@127.0.0.1:70000/cam", "//bob:pss@127.0.0.1:70000/cam"}) {
        SCOPED_TRACE(url);
        testing::internal::CaptureStdout();
        EXPECT_EQ(rig.session.Play(url), 0);
        std::string out = testing::internal::GetCapturedStdout();
        EXPECT_NE(out.find("palyurl="), std::string::npos);
        EXPECT_NE(out.find("parse url error,RUL="), std::string::npos);
        EXPECT_EQ(out.find("bob"), std::string::npos) << out;
        EXPECT_EQ(out.find("ss@"), std::string::npos) << out;
    }
}

TEST(SessionTest, AFollowedRedirectGetsItsOwnDigestRetries)
{
    std::atomic<int> movedDescribes{0};
    Rig rig([&](const RtspRequest& r) -> std::optional<std::string> {
        const std::string challenge = "WWW-Authenticate: Digest realm=\"x\", nonce=\"y\"\r\n";
        if (r.uri.find("/cam") != std::string::npos) {
            // Every retry is spent here before the redirect.
            if (r.method == "DESCRIBE" && r.cseq < 4) return FakeRtspServer::Reply(r, 401, challenge);
            return FakeRtspServer::Reply(r, 302, "Location: " + SameServer(r, "moved") + "\r\n");
        }
        // The new address asks three times before it answers.
        if (r.method == "DESCRIBE" && ++movedDescribes < 4) return FakeRtspServer::Reply(r, 401, challenge);
        return Standard(r);
    });
    auto& [clock, notes, server, session] = rig;
    ASSERT_TRUE(rig.Play("user:pw"));
    ASSERT_TRUE(notes.Wait("PLAY", "200"));
    EXPECT_EQ(notes.Count("DESCRIBE", "302"), 1u);
    EXPECT_EQ(notes.Count("DESCRIBE", "401"), 0u);
    EXPECT_EQ(movedDescribes, 4);
}

TEST(SessionTest, RedirectsAndTheirCredentials)
{
    // Another port: followed on a new connection, without the credentials.
    {
        FakeRtspServer other([](const RtspRequest& r) -> std::optional<std::string> {
            if (r.method == "DESCRIBE" && !r.Has("authorization"))
                return FakeRtspServer::Reply(r, 401, "WWW-Authenticate: Digest realm=\"x\", nonce=\"y\"\r\n");
            return Standard(r);
        });
        Rig rig([&](const RtspRequest& r) {
            return FakeRtspServer::Reply(r, 302, "Location: " + other.Url("moved") + "\r\n");
        });
        auto& [clock, notes, server, session] = rig;
        ASSERT_TRUE(rig.Play("user:pw"));
        ASSERT_TRUE(notes.Wait("PLAY", "200"));
        EXPECT_EQ(notes.Count("DESCRIBE", "302"), 1u);
        EXPECT_EQ(notes.Count("URL_TYPE"), 0u);
        auto describes = other.Requests("DESCRIBE");
        ASSERT_EQ(describes.size(), 2u);
        EXPECT_EQ(describes[0].uri, other.Url("moved"));
        EXPECT_EQ(AuthParam(describes[1].Header("authorization"), "username"), "");
    }
    // The same server and port: the credentials stay.
    {
        Rig rig([](const RtspRequest& r) -> std::optional<std::string> {
            if (r.uri.find("/cam") != std::string::npos)
                return FakeRtspServer::Reply(r, 302, "Location: " + SameServer(r, "moved") + "\r\n");
            if (r.method == "DESCRIBE" && !r.Has("authorization"))
                return FakeRtspServer::Reply(r, 401, "WWW-Authenticate: Digest realm=\"x\", nonce=\"y\"\r\n");
            return Standard(r);
        });
        auto& [clock, notes, server, session] = rig;
        ASSERT_TRUE(rig.Play("user:pw"));
        ASSERT_TRUE(notes.Wait("PLAY", "200"));
        EXPECT_EQ(server.Connections(), 2);
        auto describes = server.Requests("DESCRIBE");
        ASSERT_EQ(describes.size(), 3u);
        EXPECT_EQ(AuthParam(describes[2].Header("authorization"), "username"), "user");
    }
    // A server that redirects forever: five are followed, the sixth ends the session.
    {
        Rig rig([](const RtspRequest& r) {
            return FakeRtspServer::Reply(r, 302, "Location: " + SameServer(r, "again") + "\r\n");
        });
        auto& [clock, notes, server, session] = rig;
        ASSERT_TRUE(rig.Play());
        ASSERT_TRUE(notes.Wait("URL_TYPE"));
        EXPECT_EQ(server.Connections(), 6);
        EXPECT_EQ(notes.Count("DESCRIBE", "302"), 6u);
        EXPECT_EQ(notes.Count("URL_TYPE"), 1u);
    }
}

TEST(SessionTest, WriteErrorEndsTheRecordingOfEveryStream)
{
    Rig rig([](const RtspRequest& r) { return Standard(r); });
    auto& [clock, notes, server, session] = rig;
    ASSERT_TRUE(rig.Play());
    ASSERT_TRUE(notes.Wait("PLAY", "200"));
    std::string logPath = ::testing::TempDir() + "session-record.log";
    remove(logPath.c_str());
    CLog::Instance().OpenFile(logPath.c_str());
    uint16_t seq = 0;
    auto sendAlaw = [&](int packets) {
        for (int i = 0; i < packets; ++i, ++seq) {
            Bytes packet = RtpPacket(seq, seq * 160u, Bytes(160, 0xD5), 8);
            server.Send(FakeRtspServer::Interleaved(2, std::string(packet.begin(), packet.end())));
        }
    };
    // A device that takes the header into its buffer and then refuses every byte.
    EXPECT_EQ(session.StartRecord("/dev/full"), 0);
    sendAlaw(5);
    ASSERT_TRUE(Eventually([&] { return ReadAll(logPath).find(" record write return error.") != std::string::npos; }));
    int queued = session.recordFrames;
    int pcm = notes.pcmBytes;
    sendAlaw(5);
    ASSERT_TRUE(Eventually([&] { return notes.pcmBytes == pcm + 5 * 320; }));
    EXPECT_EQ(session.recordFrames, queued);
    EXPECT_EQ(session.StopRecord(), 1);
    EXPECT_LT(session.StartRecord("/nonexistent-folder/camera.zova"), 0);
    CLog::Instance().OpenFile("/dev/null");
}

TEST(SessionTest, ARecordingCutOffBeforeItsStopPlaysBack)
{
    Rig rig([](const RtspRequest& r) { return Standard(r); });
    auto& [clock, notes, server, session] = rig;
    ASSERT_TRUE(rig.Play());
    ASSERT_TRUE(notes.Wait("PLAY", "200"));
    const std::string path = ::testing::TempDir() + "session-cut.zova";
    ASSERT_EQ(session.StartRecord(path.c_str()), 0);
    for (uint16_t seq = 0; seq < 10; ++seq) {
        Bytes packet = RtpPacket(seq, seq * 160u, Bytes(160, 0xD5), 8);
        server.Send(FakeRtspServer::Interleaved(2, std::string(packet.begin(), packet.end())));
    }
    // What a killed process leaves: the file as flushed so far, no final header.
    ASSERT_TRUE(Eventually([&] { return ReadAll(path).size() >= 36u + 10u * (12u + 160u); }));
    const std::string cut = ::testing::TempDir() + "session-cut-copy.zova";
    {
        std::string bytes = ReadAll(path);
        FILE* f = fopen(cut.c_str(), "wb");
        fwrite(bytes.data(), 1, bytes.size(), f);
        fclose(f);
    }
    EXPECT_EQ(ReadAll(cut).substr(0, 12), std::string("ZOVAH264PCMA"));

    TestClock playClock;
    Observed played;
    TestSession player(played, playClock);
    ASSERT_EQ(player.PlayFile(cut.c_str()), 1);
    // A stream's last frame waits for the next one, which never comes at the end of the file.
    ASSERT_TRUE(Eventually([&] { return played.pcmBytes >= 8 * 320; }));
    player.StopPlayFile();

    // The clean stop still completes the header.
    EXPECT_EQ(session.StopRecord(), 1);
    EXPECT_EQ(ReadAll(path).substr(0, 12), std::string("ZOVAH264PCMA"));
}
