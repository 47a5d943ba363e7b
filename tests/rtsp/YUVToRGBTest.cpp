/*
 * Checks the conversion of YUV pictures to RGB, and how a media object opens and closes its
 * sockets and sender thread. The conversion tests fill small planes with known samples, convert
 * them into a buffer preset to 0xEE and compare bytes, so a byte that was not written stays
 * recognisable. The media test swaps the send loop for a counter, which shows that the thread ran
 * before Close ended it.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "CRTSPMedia.h"
#include "YUVToRGB.h"

using namespace rtsp;

namespace {
// A planar 4:2:0 picture of exactly the bytes its planes need.
struct Planar {
    // Chroma sizes round up: a 3x3 picture has 9 luma samples and 2x2 = 4 in each chroma plane. cr
    // takes its size from cb, so cb must stay declared before it.
    Planar(int w, int h, uint8_t y, uint8_t u, uint8_t v)
        : width(w), height(h), luma(static_cast<size_t>(w * h), y),
          cb(static_cast<size_t>((w + 1) / 2 * ((h + 1) / 2)), u), cr(cb.size(), v)
    {
    }
    void Convert(int format, std::vector<uint8_t>& out, int bits, bool flip = false) const
    {
        // YV12 stores Cr ahead of Cb, so the two chroma pointers swap and both formats must give
        // the same colours.
        const uint8_t* planes[3] = {luma.data(), format == YUV_FORMAT_I420 ? cb.data() : cr.data(),
                                    format == YUV_FORMAT_I420 ? cr.data() : cb.data()};
        const int lines[3] = {width, (width + 1) / 2, (width + 1) / 2};
        out.assign(static_cast<size_t>(width * height * bits / 8), 0xEE);
        YUVToRGB(planes, lines, width, height, format, out.data(), width * bits / 8, flip, bits);
    }
    int width, height;
    std::vector<uint8_t> luma, cb, cr;
};
}  // namespace

TEST(YUVToRGBTest, LimitedRangeBT601OnTheRightChannels)
{
    // Inputs outside 16..235 must clip: luma 255 gives 1.164 x 239 = 278, held at 255, and luma 0
    // gives about -19, held at 0.
    struct Case {
        uint8_t y, cb, cr;
        uint8_t r, g, b;
    } cases[] = {
        {100, 128, 128, 98, 98, 98},   // grey: 1.164 x (100 - 16)
        {235, 128, 128, 255, 255, 255},
        {16, 128, 128, 0, 0, 0},
        {255, 128, 128, 255, 255, 255},
        {0, 128, 128, 0, 0, 0},
        {81, 90, 240, 255, 0, 0},      // red, green and blue of BT.601
        {145, 54, 34, 0, 255, 0},
        {41, 240, 110, 0, 0, 255},
    };
    for (const Case& c : cases) {
        for (int format : {YUV_FORMAT_I420, YUV_FORMAT_YV12}) {
            Planar p(2, 2, c.y, c.cb, c.cr);
            std::vector<uint8_t> rgb;
            p.Convert(format, rgb, 24);
            // The picture is one flat colour, so its first pixel stands for the rest; the
            // tolerance of 1 allows for rounding.
            EXPECT_NEAR(rgb[0], c.r, 1) << int(c.y) << "," << int(c.cb) << "," << int(c.cr);
            EXPECT_NEAR(rgb[1], c.g, 1) << int(c.y) << "," << int(c.cb) << "," << int(c.cr);
            EXPECT_NEAR(rgb[2], c.b, 1) << int(c.y) << "," << int(c.cb) << "," << int(c.cr);
        }
    }
}

TEST(YUVToRGBTest, DepthsFormatsFlipAndOddSizes)
{
    // Odd sizes take the nearest chroma sample and read nothing past a plane.
    Planar odd(3, 3, 81, 90, 240);
    // Luma 8 is the pixel at column 2, row 2, whose chroma index is (2 / 2) x 2 + 2 / 2 = 3.
    // Changing these three samples turns that pixel alone white; the others stay red.
    odd.luma[8] = 235;
    odd.cb[3] = 128;
    odd.cr[3] = 128;
    std::vector<uint8_t> rgb;
    odd.Convert(YUV_FORMAT_I420, rgb, 24);
    EXPECT_NEAR(rgb[0], 255, 1);
    EXPECT_EQ(std::vector<uint8_t>(rgb.end() - 3, rgb.end()), (std::vector<uint8_t>{255, 255, 255}));

    // 32 bits leave the fourth byte; 16 bits write one 5-6-5 word.
    Planar red(2, 2, 81, 90, 240);
    red.Convert(YUV_FORMAT_I420, rgb, 32);
    EXPECT_EQ(rgb[3], 0xEE);
    EXPECT_NEAR(rgb[0], 255, 1);
    red.Convert(YUV_FORMAT_I420, rgb, 16);
    // The low byte comes first; 0xF800 is the five red bits set, with green and blue at 0.
    EXPECT_EQ(rgb[0] | (rgb[1] << 8), 0xF800);

    // Flip writes the first source row last.
    Planar rows(2, 2, 16, 128, 128);
    rows.luma[0] = rows.luma[1] = 235;
    rows.Convert(YUV_FORMAT_I420, rgb, 24, true);
    EXPECT_EQ(rgb[0], 0);
    // Byte 6 starts the second output row: 2 pixels of 3 bytes come before it.
    EXPECT_EQ(rgb[6], 255);

    // Packed 4:2:2: Y0 Cb Y1 Cr.
    const std::vector<uint8_t> packed = {16, 128, 235, 128};
    const uint8_t* planes[3] = {packed.data(), nullptr, nullptr};
    const int lines[3] = {4, 0, 0};
    std::vector<uint8_t> two(6, 0xEE);
    YUVToRGB(planes, lines, 2, 1, YUV_FORMAT_YUY2, two.data(), 6, false, 24);
    EXPECT_EQ(two, (std::vector<uint8_t>{0, 0, 0, 255, 255, 255}));

    // Format 6 clears 16-bit rows; unknown formats and depths write nothing.
    std::vector<uint8_t> cleared(8, 0xEE);
    YUVToRGB(planes, lines, 2, 2, YUV_FORMAT_NONE16, cleared.data(), 4, false, 16);
    EXPECT_EQ(cleared, std::vector<uint8_t>(8, 0));
    std::vector<uint8_t> untouched(8, 0xEE);
    YUVToRGB(planes, lines, 2, 2, 4100, untouched.data(), 4, false, 24);
    YUVToRGB(planes, lines, 2, 2, YUV_FORMAT_I420, untouched.data(), 4, false, 8);
    EXPECT_EQ(untouched, std::vector<uint8_t>(8, 0xEE));
}

TEST(RTSPMediaTest, SocketsAndSenderThread)
{
    struct Media : CRTSPMedia {
        void SendLoop() override
        {
            while (m_bSendRun) ++passes;
        }
        // Written by the sender thread and read by the test, hence atomic.
        std::atomic<long> passes{0};
    };
    Media udp;
    ASSERT_TRUE(udp.OpenSockets());
    EXPECT_GE(udp.m_nSocket, 0);
    EXPECT_GE(udp.m_nControlSocket, 0);
    udp.StartSend();
    while (udp.passes == 0) std::this_thread::yield();
    // SendLoop leaves only once m_bSendRun is false. Having seen a pass first, the test knows that
    // Close ends a loop that was really running.
    udp.Close();
    EXPECT_FALSE(udp.m_bSendRun);
    EXPECT_EQ(udp.m_nSocket, -1);
    EXPECT_EQ(udp.m_nControlSocket, -1);

    Media tcp;
    // The mode must be set before OpenSockets, which then opens one socket and leaves the control
    // socket at -1.
    tcp.m_bTCP = true;
    ASSERT_TRUE(tcp.OpenSockets());
    EXPECT_GE(tcp.m_nSocket, 0);
    EXPECT_EQ(tcp.m_nControlSocket, -1);
}
