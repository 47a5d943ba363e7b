#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <jpeglib.h>

#include <csetjmp>
#include <cstring>
#include <string>
#include <vector>

#include "CContent.h"
#include "CJpegCompress.h"
#include "CLog.h"
#include "MD5.h"
#include "SysUtil.h"
#include "TextUtil.h"
#include "TurnMessage.h"

using namespace rtsp;

TEST(LogTest, LevelsAboveInfoAndOutOfRangeWriteNothing)
{
    testing::internal::CaptureStdout();
    EXPECT_EQ(CLog::Instance().Log(CLog::LEVEL_DEBUG, "hidden"), 0);
    EXPECT_EQ(CLog::Instance().Log(0, "hidden"), 0);
    EXPECT_EQ(CLog::Instance().Log(5, "hidden"), 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");

    testing::internal::CaptureStdout();
    EXPECT_EQ(CLog::Instance().Log(CLog::LEVEL_INFO, "%s,%d\n%s", "src/Test", 7, "hello"), -1);  // no file open
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("/INFO/src/Test,7\nhello\n\n"), std::string::npos) << out;
}

TEST(LogTest, PasswordsInUrlsAreMasked)
{
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"DESCRIBE rtsp://admin:secret@10.0.0.1/live RTSP/1.0", "DESCRIBE rtsp://****@10.0.0.1/live RTSP/1.0"},
        {"rtsp://u:p@h/a and rtsp://x:longer-pass@h2:554/b", "rtsp://****@h/a and rtsp://****@h2:554/b"},
        {"rtsp://useronly@h/a", "rtsp://****@h/a"},
        {"rtsp://h:554/a?x=1", "rtsp://h:554/a?x=1"},
        // A password may hold "/", "?", "#" or "@": the user information ends at the
        // address's last "@", so an "@" in a path may be taken for it too.
        {"palyurl=rtsp://bob:pa/ss@host/cam", "palyurl=rtsp://****@host/cam"},
        {"rtsp://bob:p@a/ss@host", "rtsp://****@host"},
        {"rtsp://bob:p@a?s/s@host:554/cam end", "rtsp://****@host:554/cam end"},
        {"rtsp://bob:pa?ss@host/cam?x=1", "rtsp://****@host/cam?x=1"},
        {"rtsp://bob:pa#s@s@host:554/cam", "rtsp://****@host:554/cam"},
        {"rtsp://h:554/a?x=1@2", "rtsp://****@2"},
        // White space and "://" in a password: the address runs to the end of its line, or to
        // white space before another address.
        {"palyurl=rtsp://bob:p ss@host/cam", "palyurl=rtsp://****@host/cam"},
        {"palyurl=rtsp://bob:p\tss@host/cam\r\nnext rtsp://h/x", "palyurl=rtsp://****@host/cam\r\nnext rtsp://h/x"},
        {"rtsp://bob:a://b@host/cam", "rtsp://****@host/cam"},
        {"a://b://c@d e", "a://****@d e"},
        {"rtsp://u:p w@h/a rtsp://x:y z@h2/b", "rtsp://****@h/a rtsp://****@h2/b"},
    };
    for (const Case& c : cases) {
        char buf[256];
        CLog::MaskPasswords(c.in, buf, sizeof(buf));
        EXPECT_STREQ(buf, c.out);
    }
    // Without room to grow, each byte of the user information becomes one '*'.
    char tight[sizeof("rtsp://a:b@h")];
    CLog::MaskPasswords("rtsp://a:b@h", tight, sizeof(tight));
    EXPECT_STREQ(tight, "rtsp://***@h");
    CLog::MaskPasswords("rtsp://a:b@h", tight, 9);
    EXPECT_STREQ(tight, "rtsp://*");

    // A message full of addresses is masked in one pass over it.
    std::string many, expected;
    for (int i = 0; i < 20000; ++i) {
        many += "rtsp://u:pw@h/ ";
        expected += "rtsp://****@h/ ";
    }
    std::vector<char> masked(expected.size() + 1);
    CLog::MaskPasswords(many.c_str(), masked.data(), masked.size());
    EXPECT_EQ(std::string(masked.data()), expected);

    testing::internal::CaptureStdout();
    CLog::Instance().Log(CLog::LEVEL_ERROR, "open %s", "rtsp://admin:hunter2@cam/live");
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out.find("hunter2"), std::string::npos);
}

TEST(LogTest, OverlongMessageIsCut)
{
    std::string big(CLog::kBufferSize + 100, 'x');
    testing::internal::CaptureStdout();
    CLog::Instance().Log(CLog::LEVEL_WARNING, "%s", big.c_str());
    std::string out = testing::internal::GetCapturedStdout();
    size_t start = out.find("/WARNING/") + 9;
    EXPECT_EQ(out.size() - start - 2, static_cast<size_t>(CLog::kBufferSize - 1));
}

TEST(LogTest, FileSinkWritesLines)
{
    std::string path = testing::TempDir() + "rtsp-log-test.log";
    remove(path.c_str());
    EXPECT_EQ(CLog::Instance().OpenFile(nullptr), -1);
    ASSERT_EQ(CLog::Instance().OpenFile(path.c_str()), 0);
    testing::internal::CaptureStdout();
    EXPECT_EQ(CLog::Instance().Log(CLog::LEVEL_ERROR, "to file"), 0);
    testing::internal::GetCapturedStdout();
    FILE* f = fopen(path.c_str(), "r");
    ASSERT_NE(f, nullptr);
    char buf[512] = {};
    fread(buf, 1, sizeof(buf) - 1, f);
    fclose(f);
    EXPECT_NE(std::string(buf).find("/ERROR/to file"), std::string::npos);
    EXPECT_EQ(CLog::Instance().OpenFile("/nonexistent-dir/x.log"), -1);
}

TEST(TextUtilTest, SkipLWS)
{
    EXPECT_EQ(SkipLWS(" \ta", 3), 2);
    EXPECT_EQ(SkipLWS("\r\n a", 4), 3);
    EXPECT_EQ(SkipLWS("\r\na", 3), 0);
    EXPECT_EQ(SkipLWS("  ", 2), 2);
    EXPECT_EQ(SkipLWS("\r\n ", 3), 0);  // folding needs at least four bytes of text
}

TEST(TextUtilTest, Base64Rfc4648Vectors)
{
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {{"Zg==", "f"}, {"Zm8=", "fo"}, {"Zm9v", "foo"}, {"Zm9vYg==", "foob"},
                 {"Zm9vYmE=", "fooba"}, {"Zm9vYmFy", "foobar"}, {"Zm9vYg", "foob"}, {"", ""}};
    for (const Case& c : cases) {
        unsigned char out[16] = {};
        int n = Base64Decode(out, c.in, static_cast<int>(strlen(c.in)));
        EXPECT_EQ(std::string(reinterpret_cast<char*>(out), n), c.out) << c.in;
    }
}

TEST(TextUtilTest, CharacterClassesAndNumbers)
{
    EXPECT_TRUE(IsTokenChar('a'));
    for (char c : std::string("()<>@,;:\\\"/[]?={} \t\x7f\x80"))
        EXPECT_FALSE(IsTokenChar(static_cast<unsigned char>(c))) << int(c);
    EXPECT_TRUE(IsHexDigit('F'));
    EXPECT_FALSE(IsHexDigit('g'));
    EXPECT_TRUE(IsCtl(127));
    EXPECT_FALSE(IsChar(0));
    EXPECT_EQ(static_cast<int32_t>(ParseDecimal(" -42x", 5)), -42);
    EXPECT_EQ(static_cast<uint32_t>(ParseDecimal("4294967297", 10)), 1u);  // keeps the low 32 bits
}

TEST(MD5Test, Rfc1321VectorsAndZeroedContext)
{
    struct Case {
        const char* in;
        const char* hex;
    } cases[] = {{"", "d41d8cd98f00b204e9800998ecf8427e"},
                 {"abc", "900150983cd24fb0d6963f7d28e17f72"},
                 {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
                  "57edf4a22be3c955ac49da2e2107b67a"}};
    for (const Case& c : cases) {
        MD5Context ctx;
        unsigned char digest[16];
        MD5Init(&ctx);
        MD5Update(&ctx, c.in, static_cast<uint32_t>(strlen(c.in)));
        MD5Final(digest, &ctx);
        char hex[33];
        for (int i = 0; i < 16; ++i) snprintf(hex + i * 2, 3, "%02x", digest[i]);
        EXPECT_STREQ(hex, c.hex);
        EXPECT_EQ(ctx.impl, nullptr);
    }
}

TEST(ClockTest, MillisecondsAndSchedulingReport)
{
    int64_t a = MillisecondClock();
    usleep(20000);
    int64_t b = MillisecondClock();
    EXPECT_GE(b - a, 15);
    testing::internal::CaptureStdout();
    ReportScheduling();
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("Inheritsched:PTHREAD_EXPLICIT_SCHED\n"), std::string::npos);
    EXPECT_NE(out.find("Schedpolicy:SCHED_RR\n"), std::string::npos);
    EXPECT_NE(out.find("sched_priority:99\n"), std::string::npos);
}

TEST(ContentTest, TextStopsAtNulAndCopiesAreDeep)
{
    CContent a;
    a.SetContent("abc", 3);
    EXPECT_EQ(a.Length(), 3);
    EXPECT_EQ(a.GetText(), "abc");
    a.SetContent("ab\0cd", 5);
    EXPECT_EQ(a.Length(), 5);
    EXPECT_EQ(a.GetText(), "ab");
    CContent b;
    b.Assign(a);
    EXPECT_FALSE(b.Differs(a));
    a.SetContent("xyz", 3);
    EXPECT_TRUE(b.Differs(a));
    CContent empty;
    b.Assign(empty);
    EXPECT_EQ(b.Length(), 0);
    EXPECT_EQ(b.GetText(), "");
}

TEST(TurnMessageTest, InitAddAttributeAndXorAddress)
{
    unsigned char msg[128];
    int len = 0;
    TurnMsgInit(0x0001, msg, &len);
    EXPECT_EQ(len, 20);
    EXPECT_EQ(msg[0], 0x00);
    EXPECT_EQ(msg[1], 0x01);
    EXPECT_EQ(msg[2] | msg[3], 0);
    TurnMsgInit(0x0003, msg, &len);
    const unsigned char cookie[] = {0x21, 0x12, 0xA4, 0x42};
    EXPECT_EQ(memcmp(msg + 4, cookie, 4), 0);

    ASSERT_EQ(TurnMsgAddAttr(msg, &len, 0x8022, "abcde", 5), 0);
    EXPECT_EQ(len, 32);
    EXPECT_EQ((msg[2] << 8) | msg[3], 12);

    sockaddr_in in{};
    in.sin_family = AF_INET;
    in.sin_port = htons(5000);
    inet_pton(AF_INET, "192.0.2.1", &in.sin_addr);
    ASSERT_EQ(TurnMsgAddAddress(msg, &len, STUN_ATTR_XOR_MAPPED_ADDRESS, reinterpret_cast<sockaddr*>(&in)), 0);
    const unsigned char* attr = TurnMsgFindAttr(msg, len, STUN_ATTR_XOR_MAPPED_ADDRESS);
    ASSERT_NE(attr, nullptr);
    const unsigned char wire[] = {0x00, 0x01, 0x32, 0x9A, 0xE1, 0x12, 0xA6, 0x43};
    EXPECT_EQ(memcmp(attr + 4, wire, 8), 0);
    sockaddr_storage out;
    ASSERT_EQ(TurnMsgGetAddress(msg, len, attr, &out), 0);
    const sockaddr_in* back = reinterpret_cast<const sockaddr_in*>(&out);
    EXPECT_EQ(ntohs(back->sin_port), 5000);
    EXPECT_EQ(back->sin_addr.s_addr, in.sin_addr.s_addr);
}

TEST(TurnMessageTest, BindingExchangeAndChecks)
{
    unsigned char msg[64];
    int len = 0;
    TurnMsgInit(STUN_BINDING_RESPONSE, msg, &len);
    sockaddr_in in{};
    in.sin_family = AF_INET;
    in.sin_port = htons(40100);
    in.sin_addr.s_addr = htonl(0x0A000001);
    ASSERT_EQ(TurnMsgAddAddress(msg, &len, STUN_ATTR_MAPPED_ADDRESS, reinterpret_cast<sockaddr*>(&in)), 0);
    EXPECT_EQ(TurnMsgGetType(msg), STUN_BINDING_RESPONSE);
    sockaddr_storage out;
    ASSERT_EQ(TurnMsgGetAddress(msg, len, TurnMsgFindAttr(msg, len, STUN_ATTR_MAPPED_ADDRESS), &out), 0);
    EXPECT_EQ(reinterpret_cast<sockaddr_in*>(&out)->sin_port, htons(40100));

    testing::internal::CaptureStdout();
    EXPECT_FALSE(TurnMsgCheck(msg, 19));
    msg[0] |= 0x80;
    EXPECT_FALSE(TurnMsgCheck(msg, len));
    msg[0] &= 0x3F;
    unsigned char allocate[20];
    int alen;
    TurnMsgInit(0x0003, allocate, &alen);
    allocate[4] = 0;
    EXPECT_FALSE(TurnMsgCheck(allocate, alen));
    std::string log = testing::internal::GetCapturedStdout();
    EXPECT_NE(log.find(" len error. len = 19"), std::string::npos);
    EXPECT_NE(log.find(" type error. type = "), std::string::npos);
    EXPECT_NE(log.find(" magic cookie error. "), std::string::npos);
}

TEST(TurnMessageTest, WalkIsBoundedByReceivedBytes)
{
    unsigned char msg[64];
    int len = 0;
    TurnMsgInit(STUN_BINDING_RESPONSE, msg, &len);
    ASSERT_EQ(TurnMsgAddAttr(msg, &len, 0x0001, "12345678", 8), 0);
    // The length field claims far more than was received.
    msg[2] = 0xFF;
    msg[3] = 0xF0;
    EXPECT_NE(TurnMsgNextAttr(msg, len, nullptr), nullptr);
    EXPECT_EQ(TurnMsgNextAttr(msg, len, TurnMsgNextAttr(msg, len, nullptr)), nullptr);
    // An attribute whose value runs past the received bytes is refused.
    msg[22] = 0x01;
    msg[23] = 0x00;
    EXPECT_EQ(TurnMsgNextAttr(msg, len, nullptr), nullptr);
    EXPECT_EQ(TurnMsgFindAttr(msg, len, 0x0001), nullptr);
    // An attribute header cut off by the end of the datagram.
    EXPECT_EQ(TurnMsgNextAttr(msg, 22, nullptr), nullptr);
}

namespace {
struct JpegError {
    jpeg_error_mgr mgr;
    jmp_buf jump;
};

void JpegErrorExit(j_common_ptr cinfo) { longjmp(reinterpret_cast<JpegError*>(cinfo->err)->jump, 1); }

// Decodes a JPEG with libjpeg; false when it is not a readable picture.
bool DecodeJpeg(const unsigned char* data, size_t size, int& width, int& height, std::vector<unsigned char>& rgb)
{
    jpeg_decompress_struct cinfo;
    JpegError err;
    cinfo.err = jpeg_std_error(&err.mgr);
    err.mgr.error_exit = JpegErrorExit;
    if (setjmp(err.jump)) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, data, static_cast<unsigned long>(size));
    jpeg_read_header(&cinfo, TRUE);
    cinfo.out_color_space = JCS_RGB;
    jpeg_start_decompress(&cinfo);
    width = static_cast<int>(cinfo.output_width);
    height = static_cast<int>(cinfo.output_height);
    rgb.resize(static_cast<size_t>(width) * height * 3);
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row = rgb.data() + cinfo.output_scanline * width * 3;
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return true;
}
}  // namespace

TEST(JpegCompressTest, EncodesAPictureThatDecodesBack)
{
    const int w = 64, h = 48;
    std::vector<unsigned char> rgb(w * h * 3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            unsigned char* p = &rgb[(y * w + x) * 3];
            p[0] = static_cast<unsigned char>(x * 4);
            p[1] = static_cast<unsigned char>(y * 5);
            p[2] = 128;
        }
    std::vector<unsigned char> out(CJpegCompress::BufferSize(w, h));
    int n = CJpegCompress::Compress(rgb.data(), w, h, out.data(), static_cast<int>(out.size()));
    ASSERT_GT(n, 0);
    EXPECT_EQ(out[0], 0xFF);
    EXPECT_EQ(out[1], 0xD8);
    int dw = 0, dh = 0;
    std::vector<unsigned char> back;
    ASSERT_TRUE(DecodeJpeg(out.data(), static_cast<size_t>(n), dw, dh, back));
    EXPECT_EQ(dw, w);
    EXPECT_EQ(dh, h);
    EXPECT_NEAR(back[(10 * w + 20) * 3 + 0], rgb[(10 * w + 20) * 3 + 0], 12);
    EXPECT_NEAR(back[(10 * w + 20) * 3 + 1], rgb[(10 * w + 20) * 3 + 1], 12);
}

TEST(JpegCompressTest, FailuresReportZero)
{
    const int w = 320, h = 240;
    std::vector<unsigned char> rgb(w * h * 3);
    for (size_t i = 0; i < rgb.size(); ++i) rgb[i] = static_cast<unsigned char>((i * 7919) >> 3);  // noisy
    unsigned char small[512];
    EXPECT_EQ(CJpegCompress::Compress(rgb.data(), w, h, small, sizeof(small)), 0);
    EXPECT_EQ(CJpegCompress::Compress(nullptr, w, h, small, sizeof(small)), 0);
    EXPECT_EQ(CJpegCompress::Compress(rgb.data(), 0, h, small, sizeof(small)), 0);
    // A width libjpeg refuses raises a library error, which must come back as 0.
    EXPECT_EQ(CJpegCompress::Compress(rgb.data(), 70000, 1, small, sizeof(small)), 0);
    EXPECT_EQ(CJpegCompress::BufferSize(100000, 100000), 0);
}
