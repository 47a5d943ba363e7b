// Streams made by GStreamer (x264enc, rtph264pay, alawenc, mulawenc) arrive over UDP
// and are compared with ffmpeg's and libavcodec's decoding of the same bytes.
#include <gtest/gtest.h>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/channel_layout.h>
}

#include <jpeglib.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include "CRTSPClientStreamG711A.h"
#include "CRTSPClientStreamG711U.h"
#include "CRTSPClientStreamH264.h"
#include "MediaHelper.h"
#include "UdpSupport.h"

using namespace rtsp;
using namespace rtsp_test;

namespace {
// Collects the pictures of one stream. The callback appends while the test polls Count(), so both
// take the mutex; the tests read the vector directly only after Close().
struct Pictures {
    std::mutex mutex;
    int width = 0, height = 0;
    std::vector<std::vector<uint8_t>> rgb;
    size_t Count()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return rgb.size();
    }
};

// Reaches the test's Pictures through info->pUser, which Live sets. The picture is taken as packed
// three-byte pixels in planes[0] with no gap between rows, so 320x240 copies 230400 bytes; the
// stride argument is ignored.
void OnPicture(int width, int height, const int*, uint8_t* planes[3], uint32_t, RTSPStreamInfo* info)
{
    auto* p = static_cast<Pictures*>(info->pUser);
    std::lock_guard<std::mutex> lock(p->mutex);
    p->width = width;
    p->height = height;
    p->rgb.emplace_back(planes[0], planes[0] + static_cast<size_t>(width) * height * 3);
}

struct Sound {
    std::mutex mutex;
    std::vector<uint8_t> pcm;
    size_t Size()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return pcm.size();
    }
};

// Appends each block in arrival order, so lost, repeated or reordered audio changes the final
// comparison. The length is in bytes, two for each 16-bit sample.
void OnSound(int, int, int, const uint8_t* pcm, int length, uint32_t, RTSPStreamInfo* info)
{
    auto* s = static_cast<Sound*>(info->pUser);
    std::lock_guard<std::mutex> lock(s->mutex);
    s->pcm.insert(s->pcm.end(), pcm, pcm + length);
}

// Converts every picture: a loaded machine may let units queue up, and the stream
// would then skip conversion until it catches up, which is not what is compared here.
class EveryPicture : public CRTSPClientStreamH264 {
public:
    // Whatever the caller passes as the last argument, the base class gets false; the other
    // arguments go through unchanged.
    void OnFrame(uint32_t type, const uint8_t* bytes, int length, uint32_t timestamp, bool) override
    {
        CRTSPClientStreamH264::OnFrame(type, bytes, length, timestamp, false);
    }
};

// A stream on loopback that takes RTP from any port of the host (as when SETUP names no
// server_port: the helper sends from a port of its own), without a prebuffer, its threads running.
struct Live {
    // Does by hand the setup a session would do. Addresses, callbacks and the info pointer are in
    // place before Open(), and threads start only if it succeeds, so a test must assert opened
    // before it sends anything.
    Live(std::unique_ptr<CRTSPClientStream> s, void* user, VideoFrameCallback video, AudioFrameCallback audio)
        : stream(std::move(s))
    {
        info.pStream = stream.get();
        info.pUser = user;
        stream->m_pInfo = &info;
        stream->m_pfnVideoFrame = video;
        stream->m_pfnAudioFrame = audio;
        stream->m_strLocalAddr = "127.0.0.1";
        stream->m_bPunch = false;
        stream->m_addrServerRtp = UdpSocket::Loopback(0);
        stream->m_nState = 3;
        stream->m_nPrebufferMs = 0;
        opened = stream->Open();
        if (opened) stream->StartThreads();
    }
    // Runs the helper's "send" to this stream with the given options.
    int Send(const char* codec, const std::vector<std::string>& options)
    {
        std::vector<std::string> args = {"send", "--codec", codec, "--port", std::to_string(stream->m_nLocalRtpPort)};
        args.insert(args.end(), options.begin(), options.end());
        return RunHelper(args);
    }
    // Members are destroyed in reverse order of declaration, so stream goes first, while the info
    // that m_pInfo points at still exists.
    RTSPStreamInfo info;  // outlives the stream's threads
    std::unique_ptr<CRTSPClientStream> stream;
    bool opened = false;
};

std::string Temp(const std::string& name) { return ::testing::TempDir() + name; }

// Reads just the JPEG header, which already holds the dimensions, without decoding the picture. If
// the file can't be opened, the result is false and width and height keep their values.
bool JpegSize(const std::string& path, int& width, int& height)
{
    FILE* f = fopen(path.c_str(), "rb");
    if (!f) return false;
    jpeg_decompress_struct cinfo;
    jpeg_error_mgr err;
    // The error handler must be set before jpeg_create_decompress, which may already report
    // through it.
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_decompress(&cinfo);
    jpeg_stdio_src(&cinfo, f);
    bool ok = jpeg_read_header(&cinfo, TRUE) == JPEG_HEADER_OK;
    width = static_cast<int>(cinfo.image_width);
    height = static_cast<int>(cinfo.image_height);
    jpeg_destroy_decompress(&cinfo);
    fclose(f);
    return ok;
}
}  // namespace

// Sends 45 frames over loopback while the helper saves the same H.264 bytes to a file. ffmpeg
// decodes that file into the reference, and the stream's pictures are compared with it by index,
// so a picture missing at the start would shift all later pairs.
TEST(RealMediaTest, H264PicturesMatchFfmpeg)
{
    Pictures pictures;
    Live live(std::make_unique<EveryPicture>(), &pictures, &OnPicture, nullptr);
    ASSERT_TRUE(live.opened);
    CRTSPClientStream& stream = *live.stream;
    const std::string es = Temp("snow.h264");
    // The 400-byte MTU makes the payloader split larger units into fragments, so reassembly is
    // tested along with decoding.
    ASSERT_EQ(live.Send("h264", {"--frames", "45", "--pattern", "snow", "--mtu", "400", "--save", es}), 0);
    const std::string reference = FfmpegRgb(es, Temp("snow.rgb"));
    // 320 * 240 * 3 is 230400 bytes, so a reference of 45 pictures holds 10368000.
    const size_t pictureBytes = 320 * 240 * 3;
    ASSERT_FALSE(reference.empty());
    const size_t frames = reference.size() / pictureBytes;
    ASSERT_EQ(frames, 45u);
    // The first picture is an IDR; the last waits for a next unit (its fragments stay
    // behind the reorder ring's seven trailing packets). Every other one comes out.
    ASSERT_TRUE(WaitFor([&] { return pictures.Count() >= frames - 1; }))
        << stream.m_nPackets << " packets, " << stream.m_nLostPackets << " lost, " << pictures.Count() << " pictures";
    // The snapshot is taken while the stream is still open; its file is checked at the end, after
    // the pictures.
    const std::string jpeg = Temp("snow.jpg");
    EXPECT_GT(stream.Snap(jpeg.c_str()), 0);
    // Closing comes before the vector is read below without its lock.
    stream.Close();

    // Exactly 44 pictures: the count is checked again after Close(), so an extra or repeated one
    // fails here.
    ASSERT_EQ(pictures.rgb.size(), frames - 1);
    EXPECT_EQ(pictures.width, 320);
    EXPECT_EQ(pictures.height, 240);
    for (size_t i = 0; i < pictures.rgb.size(); ++i) {
        const uint8_t* ours = pictures.rgb[i].data();
        // Reference pictures lie back to back, so picture 2 starts at byte 460800.
        const auto* theirs = reinterpret_cast<const uint8_t*>(reference.data()) + i * pictureBytes;
        long total = 0;
        int worst = 0;
        for (size_t k = 0; k < pictureBytes; ++k) {
            int d = std::abs(int(ours[k]) - int(theirs[k]));
            total += d;
            worst = std::max(worst, d);
        }
        // The mean bound lets the differences in a picture add up to 230400, one per byte. The
        // second bound catches a small damaged area that the mean would hide.
        EXPECT_LE(double(total) / pictureBytes, 1.0) << "picture " << i;
        EXPECT_LE(worst, 8) << "picture " << i;
    }
    int w = 0, h = 0;
    ASSERT_TRUE(JpegSize(jpeg, w, h));
    EXPECT_EQ(w, 320);
    EXPECT_EQ(h, 240);
}

// A solid picture in each primary colour shows whether the callback gets its bytes in the order
// red, green, blue. Each pattern has its own stream and Pictures, so nothing carries over from the
// colour before.
TEST(RealMediaTest, SolidColoursLandOnTheirChannels)
{
    struct Case {
        const char* pattern;
        int channel;
    } cases[] = {{"red", 0}, {"green", 1}, {"blue", 2}};
    for (const Case& c : cases) {
        Pictures pictures;
        Live live(std::make_unique<EveryPicture>(), &pictures, &OnPicture, nullptr);
        ASSERT_TRUE(live.opened);
        ASSERT_EQ(live.Send("h264", {"--frames", "20", "--pattern", c.pattern, "--size", "64x48"}), 0);
        // Three of the 20 pictures are enough, since every frame has the same colour; this also
        // guarantees that back() has a picture to return.
        ASSERT_TRUE(WaitFor([&] { return pictures.Count() >= 3; })) << c.pattern;
        live.stream->Close();
        const std::vector<uint8_t>& rgb = pictures.rgb.back();
        // Row 24, column 32 of a 64-pixel-wide picture: (24 * 64 + 32) * 3 is byte 4704, the first
        // byte of the centre pixel.
        const uint8_t* centre = rgb.data() + (24 * 64 + 32) * 3;
        for (int k = 0; k < 3; ++k) {
            // Wide limits rather than 255 and 0, because lossy coding and colour conversion shift
            // the values a little.
            if (k == c.channel) EXPECT_GT(centre[k], 200) << c.pattern << " channel " << k;
            else EXPECT_LT(centre[k], 60) << c.pattern << " channel " << k;
        }
    }
}

// Compares the stream's PCM with libavcodec's decoding of the G.711 codes the helper saved. Each
// code expands to one 16-bit sample.
TEST(RealMediaTest, G711StreamsMatchLibavcodec)
{
    struct Case {
        const char* codec;
        AVCodecID reference;
    } cases[] = {{"pcma", AV_CODEC_ID_PCM_ALAW}, {"pcmu", AV_CODEC_ID_PCM_MULAW}};
    for (const Case& c : cases) {
        Sound sound;
        Live live(CRTSPClientStream::Create(c.codec), &sound, nullptr, &OnSound);
        ASSERT_TRUE(live.opened);
        const std::string codes = Temp(std::string(c.codec) + ".raw");
        ASSERT_EQ(live.Send(c.codec, {"--frames", "25", "--save", codes}), 0);
        const std::string bytes = ReadAll(codes);
        // 25 frames of 160 codes are 4000 bytes, so the wait below is for 8000 bytes of PCM.
        ASSERT_EQ(bytes.size(), 25u * 160);
        ASSERT_TRUE(WaitFor([&] { return sound.Size() >= bytes.size() * 2; })) << c.codec;
        live.stream->Close();

        const AVCodec* codec = avcodec_find_decoder(c.reference);
        AVCodecContext* ctx = avcodec_alloc_context3(codec);
        // Raw G.711 has no header to tell the rate or channels, so both are set before the decoder
        // is opened.
        ctx->sample_rate = 8000;
        av_channel_layout_default(&ctx->ch_layout, 1);
        ASSERT_EQ(avcodec_open2(ctx, codec, nullptr), 0);
        AVPacket* pkt = av_packet_alloc();
        AVFrame* frame = av_frame_alloc();
        // All codes go in as one packet, so a single frame comes back with all 4000 samples.
        av_new_packet(pkt, static_cast<int>(bytes.size()));
        memcpy(pkt->data, bytes.data(), bytes.size());
        ASSERT_EQ(avcodec_send_packet(ctx, pkt), 0);
        ASSERT_EQ(avcodec_receive_frame(ctx, frame), 0);
        // Copied out before av_frame_free releases the frame's buffer.
        std::vector<uint8_t> expected(frame->data[0], frame->data[0] + frame->nb_samples * 2);
        av_frame_free(&frame);
        av_packet_free(&pkt);
        avcodec_free_context(&ctx);
        // Exact equality, with no tolerance: G.711 expansion maps each code to one fixed value.
        EXPECT_EQ(sound.pcm, expected) << c.codec;
    }
}
