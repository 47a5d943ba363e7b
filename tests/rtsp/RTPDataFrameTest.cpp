/*
 * Feeds hand-built RTP packets to RTPDataFrame::Decode and checks Encode's bytes against the same
 * packet builder. The table starts from one 12-byte header, appends bytes and sets bits in the
 * first byte, so a case differs from the plain packet only in the part it tests. Decode returns -1
 * for a malformed packet, and the frame's fields are compared only when it succeeds.
 */
#include <gtest/gtest.h>

#include "RTPDataFrame.h"
#include "RtpPackets.h"

using namespace rtsp;
using namespace rtsp_test;

TEST(RTPDataFrameTest, HeaderTable)
{
    // Sequence, timestamp and SSRC have distinct bytes, so a swapped byte order shows up in the
    // field checks.
    const Bytes base = RtpPacket(0x1234, 0x01020304, {}, 97, 0xAABBCCDD, true);
    struct Case {
        const char* what;
        Bytes packet;
        // What Decode returns counts padding, while PayloadLength() leaves it out: six bytes
        // ending in a count of 3 give 6 and 3.
        int result;
        int payload;  // expected payload bytes (first payload byte is 0xEE when any)
    } cases[] = {
        {"plain", Concat({base, {0xEE, 1, 2}}), 3, 3},
        {"two CSRCs skipped", [&] { Bytes p = Concat({base, Bytes(8, 0), {0xEE, 1}}); p[0] |= 2; return p; }(), 2, 2},
        {"padding of 3", [&] { Bytes p = Concat({base, {0xEE, 1, 2, 0, 0, 3}}); p[0] |= 0x20; return p; }(), 6, 3},
        {"padding larger than the rest",
         [&] { Bytes p = Concat({base, {0xEE, 9}}); p[0] |= 0x20; return p; }(), -1, 0},
        {"extension of one word skipped",
         [&] { Bytes p = Concat({base, {0xBE, 0xDE, 0, 1, 9, 9, 9, 9, 0xEE, 5}}); p[0] |= 0x10; return p; }(), 2, 2},
        {"extension running past the packet",
         [&] { Bytes p = Concat({base, {0xBE, 0xDE, 0, 4, 9, 9}}); p[0] |= 0x10; return p; }(), -1, 0},
        {"extension header cut", [&] { Bytes p = Concat({base, {0xBE, 0xDE}}); p[0] |= 0x10; return p; }(), -1, 0},
        {"CSRC list cut", [&] { Bytes p = Concat({base, {1, 2}}); p[0] |= 3; return p; }(), -1, 0},
        {"version 1", [&] { Bytes p = base; p[0] = 0x40; return p; }(), -1, 0},
        {"eleven bytes", Bytes(base.begin(), base.begin() + 11), -1, 0},
        {"header only", base, 0, 0},
    };
    for (const Case& c : cases) {
        RTPDataFrame f;
        EXPECT_EQ(f.Decode(c.packet.data(), static_cast<int>(c.packet.size())), c.result) << c.what;
        if (c.result < 0) continue;
        EXPECT_EQ(f.PayloadLength(), c.payload) << c.what;
        // A packet that is only a header is valid but has no first byte to read.
        if (c.payload) {
            EXPECT_EQ(f.Payload()[0], 0xEE) << c.what;
        }
        EXPECT_EQ(f.m_nSequence, 0x1234) << c.what;
        EXPECT_EQ(f.m_nTimestamp, 0x01020304u) << c.what;
        EXPECT_EQ(f.m_nSSRC, 0xAABBCCDDu) << c.what;
        EXPECT_EQ(f.m_nPayloadType, 97) << c.what;
        EXPECT_TRUE(f.m_bMarker) << c.what;
    }
}

TEST(RTPDataFrameTest, EncodeWritesHeaderAndPayload)
{
    RTPDataFrame f;
    f.m_nPayloadType = 8;
    // The largest 16-bit sequence number must fit both header bytes.
    f.m_nSequence = 65535;
    f.m_nTimestamp = 160;
    f.m_nSSRC = 7;
    f.m_bMarker = true;
    const uint8_t payload[] = {1, 2, 3};
    f.SetPayload(payload, 3);
    uint8_t out[32];
    // 12 header bytes and 3 of payload make 15, so a limit of 14 is one byte short.
    ASSERT_EQ(f.Encode(out, sizeof(out)), 15);
    EXPECT_EQ(Bytes(out, out + 15), RtpPacket(65535, 160, {1, 2, 3}, 8, 7, true));
    EXPECT_EQ(f.Encode(out, 14), -1);  // never past the caller's buffer

    // A payload larger than the initial buffer grows it.
    Bytes big(5000, 0xAB);
    Bytes packet = Concat({RtpPacket(1, 2, {}), big});
    RTPDataFrame g;
    ASSERT_EQ(g.Decode(packet.data(), static_cast<int>(packet.size())), 5000);
    EXPECT_EQ(Bytes(g.Payload(), g.Payload() + g.PayloadLength()), big);
}
