#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "CRTSPClientStreamG711A.h"
#include "CRTSPStreamOwner.h"
#include "TurnMessage.h"
#include "UdpSupport.h"

using namespace rtsp;
using namespace rtsp_test;

namespace {
void CountPcm(int, int, int, const uint8_t*, int, uint32_t, RTSPStreamInfo* info)
{
    ++*static_cast<std::atomic<int>*>(info->pUser);
}

// A PCMA stream on loopback sockets, its periods shortened.
struct LoopbackStream {
    LoopbackStream()
    {
        info.pStream = &stream;
        info.pUser = &pcmCalls;
        stream.m_pInfo = &info;
        stream.m_pfnAudioFrame = &CountPcm;
        stream.m_strLocalAddr = "127.0.0.1";
        stream.m_nWaitMs = 5;
        stream.m_nPunchPeriodMs = 0;
        stream.m_nKeepAlivePeriodMs = 1000000;
        opened = stream.Open();
    }
    void SendRtp(const UdpSocket& from, uint16_t seq, uint32_t ssrc = 0x5EED) const
    {
        from.SendTo(stream.m_nLocalRtpPort, RtpPacket(seq, seq * 160u, Bytes(160, 0xD5), 8, ssrc));
    }
    // Declared before the stream, so they outlive its threads.
    RTSPStreamInfo info;
    std::atomic<int> pcmCalls{0};
    CRTSPClientStreamG711A stream;
    bool opened = false;
};

bool IsPunch(const Bytes& b, uint8_t type, uint32_t ssrc)
{
    return b.size() == 12 && b[0] == 0x80 && b[1] == type && b[2] == 0 && b[3] == 1
           && ((uint32_t(b[8]) << 24) | (uint32_t(b[9]) << 16) | (uint32_t(b[10]) << 8) | b[11]) == ssrc;
}

class CountingOwner : public CRTSPStreamOwner {
public:
    void PostSysMsg(int type, int32_t id, const char* name, const char* text) override
    {
        std::lock_guard<std::mutex> lock(mutex);
        if (type == 1 && id == 9 && std::string(name) == "RecvBytes") reports.push_back(std::stoul(text));
    }
    void OnPlayPosition(uint32_t) override {}
    void AddRecordFrame(std::unique_ptr<MediaFrameStruct>) override {}
    std::vector<unsigned long> Reports()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return reports;
    }
    std::mutex mutex;
    std::vector<unsigned long> reports;
};
}  // namespace

TEST(UdpStreamTest, PortPairsFromTheMinimum)
{
    LoopbackStream s;
    ASSERT_TRUE(s.opened);
    EXPECT_EQ(s.stream.m_nLocalRtpPort % 2, 0);
    EXPECT_GE(s.stream.m_nLocalRtpPort, 40100);
    EXPECT_LT(s.stream.m_nLocalRtpPort, 40500);

    // Every pair of the range taken: Open fails and no port is kept.
    UdpSocket holder;
    CRTSPClientStreamG711A busy;
    busy.m_strLocalAddr = "127.0.0.1";
    busy.m_nPortMin = holder.Port();
    busy.m_nPortMax = static_cast<uint16_t>(holder.Port() + 1);
    EXPECT_FALSE(busy.Open());
    EXPECT_EQ(busy.m_nLocalRtpPort, 0);
    EXPECT_EQ(busy.m_nRtpSocket, -1);
}

TEST(UdpStreamTest, PunchingAndForeignSenders)
{
    LoopbackStream s;
    ASSERT_TRUE(s.opened);
    UdpSocket server, foreign;
    s.stream.m_addrServerRtp = server.Address();
    s.stream.m_nState = 2;
    s.stream.StartThreads();
    const uint32_t ssrc = s.stream.m_nSSRC;

    Bytes b;
    ASSERT_TRUE(server.Receive(b, 10000));
    EXPECT_TRUE(IsPunch(b, 1, ssrc));

    // A stranger's datagram is dropped, not echoed, and does not end punching.
    foreign.SendTo(s.stream.m_nLocalRtpPort, {'h', 'e', 'l', 'l', 'o'});
    ASSERT_TRUE(WaitFor([&] { return s.stream.m_nForeignDatagrams == 1; }));
    server.Drain();
    ASSERT_TRUE(server.Receive(b, 10000));
    EXPECT_TRUE(IsPunch(b, 1, ssrc));

    // The server's first datagram ends punching; being of another SSRC, it is dropped.
    s.SendRtp(server, 1);
    s.SendRtp(server, 2);
    ASSERT_TRUE(WaitFor([&] { return s.pcmCalls == 1; }));
    server.Drain();
    s.SendRtp(server, 3);
    ASSERT_TRUE(WaitFor([&] { return s.pcmCalls == 2; }));
    EXPECT_FALSE(server.Receive(b, 0)) << "a punching packet after the server's datagram";
    EXPECT_FALSE(foreign.Receive(b, 0)) << "the stranger's datagram came back";

    // RTP from anyone but the server is not taken.
    s.SendRtp(foreign, 4);
    ASSERT_TRUE(WaitFor([&] { return s.stream.m_nForeignDatagrams == 2; }));
    s.SendRtp(server, 5);
    ASSERT_TRUE(WaitFor([&] { return s.pcmCalls == 3; }));
    EXPECT_FALSE(s.stream.m_bServerReached);
    s.stream.Close();
}

TEST(UdpStreamTest, OwnPunchingPacketComesBack)
{
    LoopbackStream s;
    ASSERT_TRUE(s.opened);
    UdpSocket nat;
    s.stream.m_addrNatRtp = nat.Address();
    s.stream.m_nState = 2;
    s.stream.StartThreads();
    Bytes punch;
    ASSERT_TRUE(nat.Receive(punch, 10000));
    ASSERT_TRUE(IsPunch(punch, 2, s.stream.m_nSSRC));
    nat.SendTo(s.stream.m_nLocalRtpPort, punch);
    ASSERT_TRUE(WaitFor([&] { return s.stream.m_bNatReached.load(); }));
    EXPECT_FALSE(s.stream.m_bServerReached);
    Bytes last, b;
    while (nat.Receive(b, 0)) last = b;
    EXPECT_EQ(last, punch);  // sent back as it came
    s.stream.Close();
}

TEST(UdpStreamTest, KeepAliveGoesBackToTheSender)
{
    LoopbackStream s;
    ASSERT_TRUE(s.opened);
    UdpSocket server;
    s.stream.m_bPunch = false;
    s.stream.m_addrServerRtp = server.Address();
    s.stream.m_nKeepAlivePeriodMs = 0;
    s.stream.m_nState = 3;
    s.stream.StartThreads();
    s.SendRtp(server, 1);
    Bytes b;
    ASSERT_TRUE(server.Receive(b, 10000));
    EXPECT_TRUE(IsPunch(b, 1, s.stream.m_nSSRC));  // the same 12-byte packet as a punch of type 1
    ASSERT_TRUE(WaitFor([&] { return s.pcmCalls == 1; }));
    s.stream.Close();
}

TEST(UdpStreamTest, RecvBytesWindows)
{
    LoopbackStream s;
    ASSERT_TRUE(s.opened);
    CountingOwner owner;
    UdpSocket server;
    s.stream.m_pClient = &owner;
    s.stream.m_nStreamId = 9;
    s.stream.m_bPunch = false;
    s.stream.m_addrServerRtp = server.Address();
    s.stream.m_nWindowMs = 50;
    s.stream.m_nState = 3;
    s.stream.StartThreads();
    for (uint16_t seq = 1; seq <= 3; ++seq) s.SendRtp(server, seq);  // 172 bytes each
    auto total = [&] {
        unsigned long sum = 0;
        for (unsigned long r : owner.Reports()) sum += r;
        return sum;
    };
    ASSERT_TRUE(WaitFor([&] { return total() == 3 * 172; }));
    // A window without data reports 0 and leaves 0 as the last window's count.
    ASSERT_TRUE(WaitFor([&] { return !owner.Reports().empty() && owner.Reports().back() == 0; }));
    EXPECT_EQ(s.stream.m_nLastWindowBytes, 0u);
    EXPECT_EQ(s.pcmCalls, 3);
    s.stream.Close();
}

TEST(UdpStreamTest, StunAnswerOnlyFromTheServerForThisRequest)
{
    UdpSocket stun, stranger;
    std::atomic<bool> stop{false};
    std::thread server([&] {
        std::vector<uint16_t> answered;
        while (!stop && answered.size() < 2) {
            Bytes request;
            sockaddr_in from{};
            if (!stun.Receive(request, 50, &from) || request.size() < 20) continue;
            uint16_t port = ntohs(from.sin_port);
            if (std::find(answered.begin(), answered.end(), port) != answered.end()) continue;
            answered.push_back(port);
            auto answer = [&](bool rightId, const char* address) {
                unsigned char msg[64];
                int len = 0;
                TurnMsgInit(STUN_BINDING_RESPONSE, msg, &len);
                memcpy(msg + 4, request.data() + 4, 16);
                if (!rightId) msg[10] ^= 0xFF;
                sockaddr_in mapped = UdpSocket::Loopback(static_cast<uint16_t>(5678 + port % 2));
                inet_pton(AF_INET, address, &mapped.sin_addr);
                TurnMsgAddAddress(msg, &len, STUN_ATTR_MAPPED_ADDRESS, reinterpret_cast<sockaddr*>(&mapped));
                return Bytes(msg, msg + len);
            };
            stun.SendTo(port, answer(false, "198.51.100.1"));     // another transaction
            stranger.SendTo(port, answer(true, "198.51.100.2"));  // another sender
            stun.SendTo(port, answer(true, "192.0.2.7"));
        }
    });
    CRTSPClientStreamG711A stream;
    stream.m_strLocalAddr = "127.0.0.1";
    EXPECT_FALSE(stream.UseStun(true, "stun.example", 3478));
    EXPECT_FALSE(stream.m_bUseStun);
    stream.m_bPunch = false;
    ASSERT_TRUE(stream.UseStun(true, "127.0.0.1", stun.Port()));
    EXPECT_TRUE(stream.m_bPunch);
    ASSERT_TRUE(stream.Open());
    stop = true;
    server.join();
    char text[INET_ADDRSTRLEN];
    inet_ntop(AF_INET, &stream.m_addrMappedRtp.sin_addr, text, sizeof(text));
    EXPECT_STREQ(text, "192.0.2.7");
    EXPECT_EQ(ntohs(stream.m_addrMappedRtp.sin_port), 5678);
    EXPECT_EQ(ntohs(stream.m_addrMappedRtcp.sin_port), 5679);
}
