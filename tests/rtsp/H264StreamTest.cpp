#include <gtest/gtest.h>

#include <unistd.h>

#include "CRTSPClientStreamH264.h"
#include "RTSPDefs.h"
#include "RtpPackets.h"
#include "StreamCapture.h"

using namespace rtsp;
using namespace rtsp_test;

namespace {
const Bytes kSps = {0x67, 1, 2, 3};
const Bytes kPps = {0x68, 4, 5};
const char* const kFmtp = "packetization-mode=1;sprop-parameter-sets=ZwECAw==,aAQF;profile-level-id=42001e";

Bytes Idr(uint8_t tag) { return {0x65, 0xAA, tag}; }
Bytes Slice(uint8_t tag) { return {0x41, 0xBB, tag}; }
Bytes WithSets(const Bytes& unit) { return Concat({kStartCode, kSps, kStartCode, kPps, kStartCode, unit}); }
Bytes Unit(const Bytes& unit) { return Concat({kStartCode, unit}); }

class H264Fixture : public ::testing::Test {
protected:
    H264Fixture() : capture(stream) { stream.SetFmtp(kFmtp); }

    int Feed(uint16_t seq, const Bytes& payload, uint8_t pt = 96)
    {
        Bytes p = RtpPacket(seq, seq * 900u, payload, pt);  // 10 ms apart
        return stream.OnRTPPacket(p.data(), static_cast<int>(p.size()));
    }
    // The tags (last payload byte) of the units delivered so far.
    std::vector<int> Tags()
    {
        std::vector<int> tags;
        for (const Delivered& d : capture.Flush()) tags.push_back(d.data.back());
        return tags;
    }

    CRTSPClientStreamH264 stream;
    StreamCapture capture;
};
}  // namespace

TEST_F(H264Fixture, RingReleasesTheOldestFromTheEighthPacket)
{
    ASSERT_EQ(stream.Sps(), kSps);
    ASSERT_EQ(stream.Pps(), kPps);
    EXPECT_EQ(Feed(0, Idr(0)), PACKET_OK);
    for (uint16_t seq = 1; seq < 7; ++seq) {
        EXPECT_EQ(Feed(seq, Slice(static_cast<uint8_t>(seq))), PACKET_OK);
        EXPECT_TRUE(Tags().empty()) << seq;
    }
    Feed(7, Slice(7));
    std::vector<Delivered> first = capture.Flush();
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].type, 1);
    EXPECT_EQ(first[0].data, WithSets(Idr(0)));
    EXPECT_EQ(first[0].timestamp, 0u);
    Feed(8, Slice(8));
    std::vector<Delivered> second = capture.Flush();
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(second[0].type, 2);
    EXPECT_EQ(second[0].data, Unit(Slice(1)));
    EXPECT_EQ(second[0].timestamp, 10u);
}

TEST_F(H264Fixture, SwappedPacketsComeOutInOrder)
{
    const uint16_t order[] = {0, 1, 2, 3, 4, 6, 5, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20};
    for (uint16_t seq : order) Feed(seq, seq == 0 ? Idr(0) : Slice(static_cast<uint8_t>(seq)));
    EXPECT_EQ(Tags(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}));
    EXPECT_EQ(stream.m_nLostPackets, 0);
}

TEST_F(H264Fixture, MissingPacketDropsUntilTheNextKeyUnit)
{
    std::vector<int> results;
    for (uint16_t seq = 0; seq <= 25; ++seq) {
        if (seq == 5) continue;
        results.push_back(Feed(seq, seq == 0 || seq == 10 ? Idr(static_cast<uint8_t>(seq)) : Slice(static_cast<uint8_t>(seq))));
    }
    // Released: 0..4, nothing for the empty slot, then 6 (dropped, -1), 7..9 (waiting), 10..17.
    EXPECT_EQ(Tags(), (std::vector<int>{0, 1, 2, 3, 4, 10, 11, 12, 13, 14, 15, 16, 17}));
    EXPECT_EQ(std::count(results.begin(), results.end(), PACKET_LOST_UNIT), 1);
    EXPECT_TRUE(std::find(results.begin(), results.end(), PACKET_LOST_UNIT) - results.begin() == 13);
}

TEST_F(H264Fixture, FragmentsWithAndWithoutTheirStart)
{
    uint16_t seq = 0;
    Feed(seq++, {0x7C, 0x85, 1, 2});  // FU-A start of an IDR slice (NRI 3)
    Feed(seq++, {0x7C, 0x05, 3, 4});
    Feed(seq++, {0x7C, 0x45, 5, 6});  // end
    // A P slice whose start fragment never came (no gap counted over TCP).
    stream.m_bCheckSeq = false;
    seq++;
    Feed(seq++, {0x5C, 0x01, 7, 8});
    Feed(seq++, {0x5C, 0x41, 9, 10});
    for (int i = 0; i < 10; ++i) Feed(seq++, {0x09, 0x10});  // access unit delimiters push the ring
    std::vector<Delivered> units = capture.Flush();
    ASSERT_GE(units.size(), 2u);
    EXPECT_EQ(units[0].type, 1);
    EXPECT_EQ(units[0].data, WithSets({0x65, 1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(units[1].type, 2);
    EXPECT_EQ(units[1].data, Unit({0x41, 7, 8, 9, 10}));
}

TEST_F(H264Fixture, AggregatedSetsAndSlices)
{
    const Bytes sps2 = {0x67, 9, 9, 9, 9};
    const Bytes pps2 = {0x68, 8};
    auto agg = [](std::initializer_list<Bytes> units) {
        Bytes p = {0x78};  // STAP-A, NRI 3
        for (const Bytes& u : units) {
            p.push_back(static_cast<uint8_t>(u.size() >> 8));
            p.push_back(static_cast<uint8_t>(u.size()));
            p.insert(p.end(), u.begin(), u.end());
        }
        return p;
    };
    uint16_t seq = 0;
    Feed(seq++, agg({sps2, pps2}));                    // sets only: nothing listed
    Feed(seq++, agg({{0x06, 0x05, 0x55}, Idr(42)}));  // an SEI and a slice
    Feed(seq++, Concat({agg({Slice(43)}), {0x00, 0x30, 1}}));  // a size running past the end ends the walk
    for (int i = 0; i < 7; ++i) Feed(seq++, {0x09, 0x10});
    std::vector<Delivered> units = capture.Flush();
    EXPECT_EQ(stream.Sps(), sps2);
    EXPECT_EQ(stream.Pps(), pps2);
    ASSERT_GE(units.size(), 2u);
    // The SEI came before any key unit and is dropped; the slice gets the new sets.
    EXPECT_EQ(units[0].data, Concat({kStartCode, sps2, kStartCode, pps2, kStartCode, Idr(42)}));
    EXPECT_EQ(units[0].type, 1);
    EXPECT_EQ(units[1].data, Unit(Slice(43)));
}

TEST_F(H264Fixture, SingleParameterSetsHaveLimits)
{
    Bytes sps508(508, 0x11), sps507(507, 0x22);
    sps508[0] = sps507[0] = 0x67;
    uint16_t seq = 0;
    Feed(seq++, sps508);
    Feed(seq++, {0x68, 0x77});
    for (int i = 0; i < 7; ++i) Feed(seq++, {0x09, 0x10});
    EXPECT_EQ(stream.Sps(), kSps);  // 512 bytes with its start code: not stored
    EXPECT_EQ(stream.Pps(), (Bytes{0x68, 0x77}));
    Feed(seq++, sps507);
    for (int i = 0; i < 7; ++i) Feed(seq++, {0x09, 0x10});
    EXPECT_EQ(stream.Sps(), sps507);
}

TEST(H264StreamTest, KeyUnitsNeedTheirSets)
{
    CRTSPClientStreamH264 stream;
    StreamCapture capture(stream);
    uint16_t seq = 0;
    auto feed = [&](const Bytes& payload) {
        Bytes p = RtpPacket(seq, seq * 900u, payload);
        ++seq;
        return stream.OnRTPPacket(p.data(), static_cast<int>(p.size()));
    };
    feed(Slice(1));    // before any key unit: dropped
    feed(Idr(2));      // no sets known yet: not a key unit, dropped
    feed({0x67, 1});   // SPS and PPS as single units
    feed({0x68, 2});
    feed(Idr(3));
    for (int i = 0; i < 8; ++i) feed(Slice(static_cast<uint8_t>(10 + i)));
    std::vector<Delivered> units = capture.Flush();
    ASSERT_GE(units.size(), 1u);
    EXPECT_EQ(units[0].data, Concat({kStartCode, {0x67, 1}, kStartCode, {0x68, 2}, kStartCode, Idr(3)}));
    EXPECT_EQ(units[0].type, 1);
}

TEST_F(H264Fixture, HostilePackets)
{
    Bytes notRtp = {0x00, 0x01, 0x02};
    EXPECT_EQ(stream.OnRTPPacket(notRtp.data(), static_cast<int>(notRtp.size())), PACKET_NOT_RTP);
    Bytes empty = RtpPacket(0, 0, {});
    EXPECT_EQ(stream.OnRTPPacket(empty.data(), static_cast<int>(empty.size())), PACKET_NOT_RTP);

    // A packet beyond a ring slot is not stored; its slot stays empty.
    Bytes huge = RtpPacket(0, 0, Concat({{0x41}, Bytes(16400, 1)}));
    EXPECT_EQ(stream.OnRTPPacket(huge.data(), static_cast<int>(huge.size())), PACKET_OK);

    // The payload type is checked when a packet leaves the ring.
    stream.m_nPayloadType = 96;
    int last = 0;
    for (uint16_t seq = 1; seq <= 8; ++seq) last = Feed(seq, Slice(1), 97);
    EXPECT_EQ(last, PACKET_WRONG_PAYLOAD_TYPE);
    EXPECT_TRUE(Tags().empty());

    // FU-A fragments growing past 2 MiB are dropped, and so is the rest of the unit.
    CRTSPClientStreamH264 big;
    StreamCapture bigCapture(big);
    big.SetFmtp(kFmtp);
    uint16_t seq = 0;
    std::vector<int> results;
    auto feed = [&](const Bytes& payload) {
        Bytes p = RtpPacket(seq, 0, payload);
        ++seq;
        results.push_back(big.OnRTPPacket(p.data(), static_cast<int>(p.size())));
    };
    feed(Concat({{0x7C, 0x85}, Bytes(16000, 2)}));
    for (int i = 0; i < 140; ++i) feed(Concat({{0x7C, 0x05}, Bytes(16000, 3)}));
    feed({0x7C, 0x45, 4});
    for (int i = 0; i < 7; ++i) feed({0x09, 0x10});
    EXPECT_EQ(std::count(results.begin(), results.end(), PACKET_LOST_UNIT), 1);
    EXPECT_TRUE(bigCapture.Flush().empty());
    EXPECT_TRUE(big.m_bWaitKey);
}

TEST(H264StreamTest, MalformedFmtpKeepsNothing)
{
    CRTSPClientStreamH264 stream;
    stream.SetFmtp("sprop-parameter-sets");
    EXPECT_TRUE(stream.m_strFmtp.empty());
    stream.SetFmtp("sprop-parameter-sets=ZwECAw==");  // one set only: nothing decoded, text kept
    EXPECT_TRUE(stream.Sps().empty());
    EXPECT_EQ(stream.m_strFmtp, "sprop-parameter-sets=ZwECAw==");
    std::string longPps = "sprop-parameter-sets=ZwECAw==," + std::string(100, 'A');
    stream.SetFmtp(longPps.c_str());  // a PPS larger than 64 bytes is not taken
    EXPECT_EQ(stream.Sps(), kSps);
    EXPECT_TRUE(stream.Pps().empty());
}

TEST(H264StreamTest, SnapshotOnlyWhilePlaying)
{
    CRTSPClientStreamH264 stream;
    std::string path = ::testing::TempDir() + "snap-not-playing.jpg";
    unlink(path.c_str());
    EXPECT_EQ(stream.Snap(path.c_str()), 0);
    EXPECT_NE(access(path.c_str(), F_OK), 0);
    stream.m_nState = 3;
    EXPECT_EQ(stream.Snap(path.c_str()), 0);  // no picture yet
    EXPECT_NE(access(path.c_str(), F_OK), 0);
}
