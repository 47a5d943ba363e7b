/*
 * Checks the audio side of the RTSP client from RTP packets to PCM, along with the sample formulas
 * and the capability texts. Feed builds a packet and hands it to a stream, which decodes it and
 * calls OnPcm; that appends the result to the Pcm record reached through the stream info. Listener
 * makes these connections and opens the stream without sockets. G.711 is compared with
 * libavcodec's own decoder, and the G.722.1 tests are skipped where libavcodec lacks the decoder
 * they need.
 */
#include <gtest/gtest.h>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/channel_layout.h>
}

#include <cstring>
#include <string>
#include <vector>

#include "CG711ALawCodec.h"
#include "CG711CodecCapability.h"
#include "CG711ULawCodec.h"
#include "CG7221Codec.h"
#include "CG7221CodecCapability.h"
#include "CRTSPClientStreamG711A.h"
#include "CRTSPClientStreamG711U.h"
#include "CRTSPClientStreamG7221.h"
#include "RTSPDefs.h"
#include "RtpPackets.h"

using namespace rtsp;
using namespace rtsp_test;

namespace {
// The format fields hold the values of the latest callback, while the three vectors grow with each
// one. An entry in lengths tells how many of the bytes came from that call.
struct Pcm {
    int channels = 0, rate = 0, bits = 0;
    std::vector<uint8_t> bytes;
    std::vector<int> lengths;
    std::vector<uint32_t> timestamps;
};

void OnPcm(int channels, int rate, int bits, const uint8_t* pcm, int length, uint32_t timestamp, RTSPStreamInfo* info)
{
    // The cast is unchecked: pUser has to point to a Pcm, as Listener sets it.
    Pcm* out = static_cast<Pcm*>(info->pUser);
    out->channels = channels;
    out->rate = rate;
    out->bits = bits;
    // Copies the samples, so that a test can read them after the callback has returned.
    out->bytes.insert(out->bytes.end(), pcm, pcm + length);
    out->lengths.push_back(length);
    out->timestamps.push_back(timestamp);
}

// Wires a stream to a Pcm record; opens it without sockets.
struct Listener {
    explicit Listener(CRTSPClientStream& stream, const char* fmtp = nullptr)
    {
        info.pStream = &stream;
        info.pUser = &pcm;
        // The stream points to info, and info to pcm, so a Listener has to stay in place,
        // uncopied, as long as packets are fed.
        stream.m_pInfo = &info;
        stream.m_pfnAudioFrame = &OnPcm;
        stream.m_bUseSockets = false;
        // Has to come before Open, which depends on the bit rate given here: "bitrate=12345" makes
        // it fail.
        if (fmtp) stream.SetFmtp(fmtp);
        opened = stream.Open();
    }
    RTSPStreamInfo info;
    Pcm pcm;
    bool opened = false;
};

// The default payload type 8 is the fixed RTP number of PCMA; tests of other codecs pass their
// own.
int Feed(CRTSPClientStream& s, uint16_t seq, uint32_t timestamp, const Bytes& payload, uint8_t pt = 8)
{
    Bytes p = RtpPacket(seq, timestamp, payload, pt);
    return s.OnRTPPacket(p.data(), static_cast<int>(p.size()));
}

// libavcodec's own decoding of G.711 codes, one sample per code.
std::vector<int16_t> ReferenceG711(AVCodecID id, const std::vector<uint8_t>& codes)
{
    const AVCodec* codec = avcodec_find_decoder(id);
    AVCodecContext* ctx = avcodec_alloc_context3(codec);
    // Bare codes carry no header, so the decoder is told the rate and the channel count before it
    // is opened.
    ctx->sample_rate = 8000;
    av_channel_layout_default(&ctx->ch_layout, 1);
    std::vector<int16_t> out;
    // A failure to open or decode leaves the result empty, which the caller's check for 256
    // samples reports.
    if (avcodec_open2(ctx, codec, nullptr) == 0) {
        AVPacket* pkt = av_packet_alloc();
        AVFrame* frame = av_frame_alloc();
        // Allocates the padding that libavcodec wants behind the data, which the vector does not
        // have; hence the copy.
        av_new_packet(pkt, static_cast<int>(codes.size()));
        memcpy(pkt->data, codes.data(), codes.size());
        if (avcodec_send_packet(ctx, pkt) == 0 && avcodec_receive_frame(ctx, frame) == 0) {
            const int16_t* s = reinterpret_cast<const int16_t*>(frame->data[0]);
            out.assign(s, s + frame->nb_samples);
        }
        av_frame_free(&frame);
        av_packet_free(&pkt);
    }
    avcodec_free_context(&ctx);
    return out;
}
}  // namespace

TEST(G711Test, BitFormulasAgainstTheTableAndLibavcodec)
{
    // A-law has no exact zero: its smallest steps decode to 8 and -8, so digital silence comes
    // back as 8.
    EXPECT_EQ(CG711ALawCodec::EncodeSample(0), 0xD5);
    EXPECT_EQ(CG711ALawCodec::DecodeSample(0xD5), 8);
    EXPECT_EQ(CG711ALawCodec::EncodeSample(-1), 0x55);
    EXPECT_EQ(CG711ALawCodec::DecodeSample(0x55), -8);
    EXPECT_EQ(CG711ALawCodec::EncodeSample(32767), 0xAA);
    EXPECT_EQ(CG711ULawCodec::EncodeSample(0), 0xFF);
    EXPECT_EQ(CG711ULawCodec::DecodeSample(0xFF), 0);
    EXPECT_EQ(CG711ULawCodec::EncodeSample(32767), 0x80);
    // The loudest positive code stands for 32124, so 32767 comes back 643 lower.
    EXPECT_EQ(CG711ULawCodec::DecodeSample(0x80), 32124);
    EXPECT_EQ(CG711ULawCodec::EncodeSample(-32768), 0x00);

    std::vector<uint8_t> all(256);
    for (int i = 0; i < 256; ++i) all[i] = static_cast<uint8_t>(i);
    std::vector<int16_t> alaw = ReferenceG711(AV_CODEC_ID_PCM_ALAW, all);
    std::vector<int16_t> ulaw = ReferenceG711(AV_CODEC_ID_PCM_MULAW, all);
    // Fatal, because the loop below indexes both vectors up to 255.
    ASSERT_EQ(alaw.size(), 256u);
    ASSERT_EQ(ulaw.size(), 256u);
    for (int i = 0; i < 256; ++i) {
        EXPECT_EQ(CG711ALawCodec::DecodeSample(static_cast<uint8_t>(i)), alaw[i]) << "A-law code " << i;
        EXPECT_EQ(CG711ULawCodec::DecodeSample(static_cast<uint8_t>(i)), ulaw[i]) << "mu-law code " << i;
        // Encoding a decoded value gives the code back (both laws have two zeros).
        EXPECT_EQ(CG711ALawCodec::EncodeSample(alaw[i]), i) << i;
        // Mu-law codes 0x7F and 0xFF both decode to 0, and 0 encodes to 0xFF, so 0x7F cannot come
        // back.
        if (i != 0x7F) {
            EXPECT_EQ(CG711ULawCodec::EncodeSample(ulaw[i]), i) << i;
        }
    }
}

TEST(G711Test, StreamsDecodeEachPacketAtOnce)
{
    CRTSPClientStreamG711A a;
    Listener la(a);
    ASSERT_TRUE(la.opened);
    EXPECT_EQ(a.m_strMediaType, "audio");
    EXPECT_EQ(a.m_nCodecFourCC, FourCC("PCMA"));
    Bytes payload(160, 0xD5);
    EXPECT_EQ(Feed(a, 1, 8000, payload), PACKET_OK);
    // Each code becomes one 16-bit sample: 160 codes give 320 bytes.
    ASSERT_EQ(la.pcm.lengths, std::vector<int>{320});
    // The callback gets milliseconds: 8000 ticks at 8000 a second are 1000.
    EXPECT_EQ(la.pcm.timestamps, std::vector<uint32_t>{1000});
    EXPECT_EQ((std::vector<int>{la.pcm.channels, la.pcm.rate, la.pcm.bits}), (std::vector<int>{1, 8000, 16}));
    int16_t first;
    memcpy(&first, la.pcm.bytes.data(), 2);
    EXPECT_EQ(first, 8);

    // The payload type from the SDP is checked from the first packet on.
    CRTSPClientStreamG711U u;
    Listener lu(u);
    u.m_nPayloadType = 0;
    EXPECT_EQ(Feed(u, 1, 0, payload, 8), PACKET_WRONG_PAYLOAD_TYPE);
    EXPECT_EQ(Feed(u, 2, 0, payload, 0), PACKET_OK);
    // A packet without a payload is not accepted as RTP, even with the right payload type.
    EXPECT_EQ(Feed(u, 3, 0, {}, 0), PACKET_NOT_RTP);

    // A payload larger than the PCM area is refused; nothing reaches the callback.
    EXPECT_EQ(Feed(u, 4, 0, Bytes(32769, 0xFF), 0), PACKET_OK);
    // Only packet 2 has played. The oversized payload would need 65538 bytes of PCM and is
    // dropped, yet Feed returned PACKET_OK, so that result does not prove that audio came out.
    EXPECT_EQ(lu.pcm.lengths.size(), 1u);
}

TEST(G711Test, SequenceChecksCountGaps)
{
    CRTSPClientStreamG711A s;
    Listener l(s);
    // Sequence numbers have 16 bits, so 0 follows 65535 without a gap.
    Feed(s, 65535, 0, {0xD5});
    Feed(s, 0, 0, {0xD5});
    EXPECT_EQ(s.m_nLostPackets, 0);
    Feed(s, 10, 0, {0xD5});
    // From 0 to 10 nine packets are absent, but the counter rises by one: it counts gaps and not
    // packets.
    EXPECT_EQ(s.m_nLostPackets, 1);
    Feed(s, 11, 0, {0xD5});
    Feed(s, 13, 0, {0xD5});
    EXPECT_EQ(s.m_nLostPackets, 2);
    EXPECT_EQ(l.pcm.lengths.size(), 5u);  // audio only counts, every packet plays
}

TEST(CodecCapabilityTest, RtpmapTextsAndCodecs)
{
    CG711CodecCapability a(CG711CodecCapability::LAW_A, 160), u(CG711CodecCapability::LAW_U, 160);
    EXPECT_EQ(a.RtpmapText(), "8 PCMA/8000");
    EXPECT_EQ(u.RtpmapText(), "0 PCMU/8000");
    EXPECT_NE(dynamic_cast<CG711ALawCodec*>(a.CreateCodec(CCodec::MODE_DECODER).get()), nullptr);
    // A law that is neither of the two gives no codec instead of a default one.
    EXPECT_EQ(CG711CodecCapability(5, 160).CreateCodec(CCodec::MODE_DECODER), nullptr);
    CG7221CodecCapability g("121", 7000, 16000, 1, 24000);
    EXPECT_EQ(g.RtpmapText(), "121 G7221/16000");
    // 320 samples at 16000 a second make a frame of 20 ms.
    EXPECT_EQ(g.m_nSamplesPerFrame, 320);
    CAudioCodecCapability stereo("97", "L16", 44100, 16, 2, 441);
    // The stereo text ends in the channel count, which the mono texts above leave out.
    EXPECT_EQ(stereo.RtpmapText(), "97 L16/44100/2");
    // Starts out with the other law, so the name checked below can only come from Assign.
    CG711CodecCapability copy(CG711CodecCapability::LAW_U, 160);
    copy.Assign(a);
    EXPECT_EQ(copy.m_strEncodingName, "PCMA");

    EXPECT_NE(CRTSPClientStream::Create("h264"), nullptr);
    EXPECT_NE(CRTSPClientStream::Create("pcma"), nullptr);
    EXPECT_NE(CRTSPClientStream::Create("pcmu"), nullptr);
    EXPECT_EQ(CRTSPClientStream::Create("jpeg"), nullptr);
    // The names are case-sensitive: "h264" is known and "H264" is not.
    EXPECT_EQ(CRTSPClientStream::Create("H264"), nullptr);
    // Written as an equality so that it holds whether or not libavcodec has the decoder.
    EXPECT_EQ(CRTSPClientStream::Create("g7221") != nullptr, CG7221Codec::IsAvailable());
}

// G.722.1: no encoder and no ITU test vector are at hand, so these show framing,
// rates, error handling and determinism, not agreement with the reference decoder.
class G7221Test : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Skipping in SetUp also keeps the test body from running.
        if (!CG7221Codec::IsAvailable()) GTEST_SKIP() << "libavcodec has no siren decoder";
    }
    // Frames of one repeated byte: 0x55 and 0xFF decode to sound, 0x00 is refused.
    static Bytes Frames(int count, int bytesPerFrame, uint8_t fill = 0x55)
    {
        return Bytes(static_cast<size_t>(count * bytesPerFrame), fill);
    }
};

TEST_F(G7221Test, WholeFramesAtTheFmtpBitRate)
{
    CRTSPClientStreamG7221 s;
    Listener l(s);
    ASSERT_TRUE(l.opened);
    // Without an fmtp the rate is 24000 bits a second: 24000 / 50 frames / 8 bits = 60 bytes.
    EXPECT_EQ(static_cast<CG7221Codec*>(s.Codec())->FrameBytes(), 60);
    s.m_nPayloadType = 121;
    EXPECT_EQ(Feed(s, 1, 16000, Frames(2, 60), 121), PACKET_OK);
    // Two frames of 320 samples at two bytes each: 2 * 640 = 1280.
    ASSERT_EQ(l.pcm.lengths, std::vector<int>{1280});
    EXPECT_EQ(l.pcm.rate, 16000);
    // This clock runs at 16000 a second, so 16000 ticks are 1000 ms.
    EXPECT_EQ(l.pcm.timestamps, std::vector<uint32_t>{1000});
    Feed(s, 2, 16320, Frames(1, 59), 121);  // shorter than a frame: dropped
    Feed(s, 3, 16640, Frames(1, 130), 121);  // two frames and a partial one: two frames
    EXPECT_EQ(l.pcm.lengths, (std::vector<int>{1280, 1280}));

    CRTSPClientStreamG7221 fast;
    Listener lf(fast, "bitrate=32000");
    ASSERT_TRUE(lf.opened);
    // The fmtp raises the rate, and the frame grows with it: 32000 / 50 / 8 = 80 bytes.
    EXPECT_EQ(static_cast<CG7221Codec*>(fast.Codec())->FrameBytes(), 80);
    Feed(fast, 1, 0, Frames(3, 80, 0xFF), 121);
    EXPECT_EQ(lf.pcm.lengths, std::vector<int>{1920});

    CRTSPClientStreamG7221 bad;
    Listener lb(bad, "bitrate=12345");
    EXPECT_FALSE(lb.opened);
    // A bit rate that is turned down leaves no codec behind.
    EXPECT_EQ(bad.Codec(), nullptr);
}

TEST_F(G7221Test, SameFramesGiveTheSamePcm)
{
    Bytes payload = Concat({Frames(1, 60), Frames(1, 60, 0xFF), Frames(1, 60), Frames(1, 60, 0xFF)});
    CRTSPClientStreamG7221 first, second;
    // Each stream has a codec of its own, so state shared between them or left unset could show up
    // as a difference.
    Listener l1(first), l2(second);
    Feed(first, 1, 0, payload, 121);
    Feed(second, 1, 0, payload, 121);
    ASSERT_EQ(l1.pcm.bytes.size(), 4u * 640);
    EXPECT_EQ(l1.pcm.bytes, l2.pcm.bytes);
    // Not silence: the frames carry energy the decoder turns into samples.
    bool loud = false;
    // Steps over whole 16-bit samples; a sample is not zero when either of its bytes is not.
    for (size_t i = 0; i + 1 < l1.pcm.bytes.size(); i += 2)
        loud |= (l1.pcm.bytes[i] | l1.pcm.bytes[i + 1]) != 0;
    EXPECT_TRUE(loud);
}

TEST_F(G7221Test, RefusedFramesAreLeftOut)
{
    CG7221Codec codec(CCodec::MODE_DECODER, 7000, 24000, 16000, "G7221");
    codec.SetFormat(320, 1, 16000, 16);
    ASSERT_TRUE(codec.Open());
    EXPECT_FALSE(codec.Open());  // already opened
    // The bit rate is found among parameters separated by semicolons; the next line shows 0 for a
    // text without one.
    EXPECT_EQ(codec.SetParameter("x;bitrate=32000"), 32000);
    EXPECT_EQ(codec.SetParameter("mode=1"), 0);
    // The frames below are 60 bytes long, the size for 24000, so the 32000 parsed above must not
    // stay in force.
    codec.m_nBitRate = 24000;

    const Bytes refused = Frames(1, 60, 0x00);  // its power-envelope codes run out of bits
    int16_t one[640];
    // Goes in as the room in bytes and comes back as the bytes written.
    int oneLength = sizeof(one);
    ASSERT_FALSE(codec.Decode(refused.data(), 60, one, &oneLength));
    Bytes payload = Concat({refused, Frames(1, 60)});
    int16_t out[1280];
    int outLength = sizeof(out);
    // 120 bytes are two frames. Decode fails when its only frame is refused, as above, but
    // succeeds when another one in the payload can be decoded.
    ASSERT_TRUE(codec.Decode(payload.data(), 120, out, &outLength));
    EXPECT_EQ(outLength, 640);  // the refused frame gives nothing, the next still plays
}
