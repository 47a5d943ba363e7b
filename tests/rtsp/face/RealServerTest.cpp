// The face and its session against GStreamer's RTSP server (the helper in tools/rtsp-helper,
// run by Debian's Python): H.264 with PCMA or PCMU over TCP and UDP, Digest authentication,
// and a recording played back through the face.
#include "FaceProbe.h"

#include "rtsp/RTSPSessionReaper.h"
#include "tests/support/RtspHelperServer.h"
#include "tests/support/TestHelpers.h"

#include "CLog.h"
#include "MediaFileHeaderInfo2.h"
#include "RTSPDefs.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>

using namespace rtsp_test;
using testsupport::waitUntil;

namespace {

// The digest helper is started with this pair and the URLs are built from it; the log is later
// searched for the password.
const char* const kUser = "viewer";
const char* const kPassword = "s3cret-Pass";

// A helper process serving mounts "pcma" (H.264 + PCMA) and "pcmu" (H.264 + PCMU).
class Helper {
public:
    explicit Helper(bool digest)
        : m_server(arguments(digest))
    {
    }
    int port() const { return m_server.port(); }
    // Without withUser the password argument is ignored and the URL has no user part, which is
    // also the form the tests look for in the log.
    std::string url(const char* mount, bool withUser = false, const char* password = kPassword) const
    {
        std::string user = withUser ? std::string(kUser) + ":" + password + "@" : std::string();
        return "rtsp://" + user + "127.0.0.1:" + std::to_string(port()) + "/" + mount;
    }

private:
    static QStringList arguments(bool digest)
    {
        // The string is split at each space, so no option value in it may contain one.
        QStringList args = QStringLiteral("--mount pcma=h264+pcma --mount pcmu=h264+pcmu --key-interval 25 --mtu 400")
                               .split(QLatin1Char(' '));
        if (digest)
            args << QStringLiteral("--user") << QString::fromLatin1(kUser) << QStringLiteral("--password")
                 << QString::fromLatin1(kPassword);
        return args;
    }
    testsupport::RtspHelperServer m_server;
};

// Plays from two helper servers, one open and one asking for Digest credentials. They are started
// once for the suite and shared by its tests, while the log is begun afresh for each test.
class RealServerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_open = new Helper(false);
        s_digest = new Helper(true);
    }
    static void TearDownTestSuite()
    {
        delete s_open;
        delete s_digest;
    }
    void SetUp() override
    {
        // A failed assertion here keeps the test body from running, so a missing helper shows as
        // this message and not as timeouts.
        ASSERT_GT(s_open->port(), 0) << "the RTSP helper did not start (tools/install-deps.sh installs it)";
        ASSERT_GT(s_digest->port(), 0);
        m_log = ::testing::TempDir() + "rtsp-real-" + std::to_string(getpid()) + ".log";
        // The name depends only on the process, so tests of one run share it; removing the file
        // keeps an earlier test's requests out of the counts.
        QFile::remove(QString::fromStdString(m_log));
        rtsp::CLog::Instance().OpenFile(m_log.c_str());
    }
    // The client's log so far.
    // The log once every session let go has been stopped.
    std::string Log()
    {
        // A session that was let go is stopped later on a worker. Reading the file before that
        // finishes could miss the TEARDOWN and its answer.
        RTSPSessionReaper::shared().waitIdle();
        QFile file(QString::fromStdString(m_log));
        file.open(QIODevice::ReadOnly);
        return file.readAll().toStdString();
    }
    static size_t Occurrences(const std::string& text, const std::string& what)
    {
        size_t n = 0;
        // The search resumes one character after each hit, so overlapping matches count too.
        for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
            ++n;
        return n;
    }
    // Plays until the face has pictures and sound, and checks what reached it.
    static void ExpectPlays(FaceProbe& face)
    {
        // 8000 bytes are half a second of 8 kHz 16-bit mono sound. If this fails, only this helper
        // returns; the caller carries on with its next statement.
        ASSERT_TRUE(waitUntil([&] { return face.Yes() == 1 && face.shown >= 5 && face.pcm8k >= 8000; }, 30000))
            << "yes " << face.Yes() << ", pictures " << face.shown << ", pcm " << face.pcm8k;
        EXPECT_EQ(face.lastSize, QSize(320, 240));
        EXPECT_EQ(face.view.image().size(), QSize(320, 240));
        EXPECT_EQ(face.nVideoWidth(), 320);
        EXPECT_EQ(face.nVideoHeight(), 240);
        EXPECT_EQ(face.audioPlayer()->sampleRate(), 8000);
        EXPECT_EQ(face.audioPlayer()->channels(), 1);
        // One SETUP for the video track and one for the audio track.
        EXPECT_EQ(face.Reports("SETUP 200"), 2u);
        EXPECT_EQ(face.Reports("PLAY 200"), 1u);
        EXPECT_EQ(face.Reports("URL_TYPE -1"), 0u);
        // Taken only after the Reports calls above, because Reports locks the same non-recursive
        // mutex and would deadlock.
        std::lock_guard lock(face.mutex);
        // rfind with position 0 matches only at the start, so this asserts that no report begins
        // with DESCRIBE when playing succeeds.
        for (const std::string& r : face.reports)
            EXPECT_NE(r.rfind("DESCRIBE", 0), 0u) << r;
    }

    static Helper* s_open;
    static Helper* s_digest;
    std::string m_log;
};

Helper* RealServerTest::s_open = nullptr;
Helper* RealServerTest::s_digest = nullptr;

} // namespace

TEST_F(RealServerTest, PlaysH264WithG711OverTcpAndUdp)
{
    struct Case {
        const char* mount;
        bool tcp;
    };
    for (const Case& c : {Case{"pcma", true}, Case{"pcmu", true}, Case{"pcma", false}, Case{"pcmu", false}}) {
        SCOPED_TRACE(std::string(c.mount) + (c.tcp ? " over TCP" : " over UDP"));
        std::string url = s_open->url(c.mount);
        {
            // The inner block destroys the face before the log is read.
            FaceProbe face;
            face.UseTCP(c.tcp);
            face.rtspPlay(url.c_str());
            ExpectPlays(face);
            face.rtspStop();
        }
        std::string log = Log();
        std::string teardown = "TEARDOWN " + url + "/ RTSP/1.0";
        ASSERT_NE(log.find(teardown), std::string::npos) << teardown;
        // Searching from the TEARDOWN onwards passes over the 200 answers logged before it.
        EXPECT_NE(log.find("RTSP/1.0 200 OK", log.find(teardown)), std::string::npos);
        // The UDP text stops before the port numbers, which the test cannot know in advance.
        std::string transport = c.tcp ? "RTP/AVP/TCP;unicast;interleaved=0-1" : "RTP/AVP/UDP;unicast;client_port=";
        EXPECT_NE(log.find("Transport: " + transport), std::string::npos);
    }
}

TEST_F(RealServerTest, DigestAuthorisesEveryRequestAndRefusesAWrongPassword)
{
    {
        // There is no rtspStop in this block: the TEARDOWN expected below has to come from
        // destroying the face.
        FaceProbe face;
        face.UseTCP(true);
        face.rtspPlay(s_digest->url("pcmu", true).c_str());
        ExpectPlays(face);
    }
    std::string log = Log();
    // Each request after the first DESCRIBE carried an answer (its value is not logged).
    for (const char* method : {"SETUP ", "PLAY ", "TEARDOWN "})
        EXPECT_GE(Occurrences(log, method + s_digest->url("pcmu")), 1u) << method;
    // Request lines end in " RTSP/1.0" followed by CSeq, while status lines begin with the
    // version, so only requests are counted. The first DESCRIBE goes out without credentials,
    // hence the minus one: two DESCRIBE, two SETUP, a PLAY and a TEARDOWN would make six requests
    // and five answers.
    EXPECT_EQ(Occurrences(log, "Authorization: ..."), Occurrences(log, " RTSP/1.0\r\nCSeq") - 1);
    EXPECT_EQ(log.find(kPassword), std::string::npos);

    {
        FaceProbe face;
        face.UseTCP(true);
        face.rtspPlay(s_digest->url("pcma", true, "not-the-password").c_str());
        ASSERT_TRUE(waitUntil([&] { return face.statuses.size() == 2; }, 30000));
        EXPECT_EQ(face.Reports("DESCRIBE 401"), 1u);
        EXPECT_EQ(face.Reports("URL_TYPE -1"), 1u);
        EXPECT_EQ(face.statuses, (std::vector<bool>{false, false}));
    }
    log = Log();
    // The log still holds the successful session on pcmu. Cutting at the first DESCRIBE for pcma
    // leaves just the refused attempt to count.
    log = log.substr(log.find("DESCRIBE " + s_digest->url("pcma")));
    EXPECT_EQ(Occurrences(log, "DESCRIBE " + s_digest->url("pcma") + " RTSP/1.0"), 4u);
    EXPECT_EQ(Occurrences(log, "User-Agent: TREVANO/1.9"), 3u);
    EXPECT_EQ(log.find("not-the-password"), std::string::npos);
    EXPECT_EQ(log.find(kPassword), std::string::npos);
}

TEST_F(RealServerTest, RecordsThreeSecondsAndPlaysThemBack)
{
    const std::string path = ::testing::TempDir() + "camera-" + std::to_string(getpid()) + ".zova";
    {
        FaceProbe face;
        face.UseTCP(true);
        face.rtspPlay(s_open->url("pcma").c_str());
        ExpectPlays(face);
        ASSERT_EQ(face.startRecord(path.c_str()), 0);
        // Counting from here leaves out the pictures that arrived before recording began.
        const quint32 start = face.frames();
        // Three seconds of pictures at 30 a second.
        ASSERT_TRUE(waitUntil([&] { return face.frames() >= start + 90; }, 30000));
        face.stopRecord();
        // A path that cannot be created gives a negative result, where success gave 0.
        EXPECT_LT(face.startRecord("/nonexistent-folder/x.zova"), 0);
    }

    QFile file(QString::fromStdString(path));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // Decode reads from a bare pointer, so the size has to be checked first.
    ASSERT_GE(bytes.size(), rtsp::MediaFileHeaderInfo2::kSize);
    const auto* data = reinterpret_cast<const uint8_t*>(bytes.constData());
    rtsp::MediaFileHeaderInfo2 header;
    header.Decode(data);
    EXPECT_EQ(bytes.left(12), QByteArray("ZOVAH264PCMA"));
    EXPECT_EQ(header.nWidth, 320);
    EXPECT_EQ(header.nHeight, 240);
    // The recording starts with a key frame and the helper sends one every 25 pictures, so up to
    // 25 of the 90 may pass first. The remaining 65 last just over 2 seconds at 30 a second, hence
    // 2 is accepted as well as 3.
    EXPECT_TRUE(header.nDuration == 2 || header.nDuration == 3) << header.nDuration;
    for (uint16_t r : header.reserved)
        EXPECT_EQ(r, 0);

    // Every record parses to the end of the file; video starts with a key frame.
    size_t pos = rtsp::MediaFileHeaderInfo2::kSize;
    int video = 0, audio = 0;
    // A record has a 12-byte head, with its tag at offset 0 and its payload length at offset 8,
    // followed by the payload. A length of 160 puts the next record 172 bytes further on.
    while (pos + 12 <= size_t(bytes.size())) {
        const uint32_t tag = rtsp::MediaFileHeaderInfo2::GetTag(data + pos);
        const uint32_t length = rtsp::MediaFileHeaderInfo2::GetUInt32(data + pos + 8);
        // Checked before the payload is touched, so a bad length stops the test instead of leading
        // the walk past the end.
        ASSERT_LE(pos + 12 + length, size_t(bytes.size()));
        if (tag == rtsp::FourCC("H264")) {
            if (video++ == 0) {
                const QByteArray unit = bytes.mid(qsizetype(pos + 12), qsizetype(length));
                // The length is given explicitly because the literal begins with zero bytes, which
                // would otherwise end it at once.
                EXPECT_TRUE(unit.startsWith(QByteArray("\0\0\0\1", 4)));
                bool idr = false;
                // Walks the start codes until the low five bits of the byte after one are 5, the
                // H.264 type of an IDR slice. A byte 0x67 gives 7, a parameter set, and the search
                // goes on; 0x65 gives 5 and ends it.
                for (qsizetype at = unit.indexOf(QByteArray("\0\0\1", 3)); at >= 0 && !idr;
                     at = unit.indexOf(QByteArray("\0\0\1", 3), at + 3))
                    idr = at + 3 < unit.size() && (unit.at(at + 3) & 0x1F) == 5;
                EXPECT_TRUE(idr) << "recording starts with a key frame";
            }
        } else {
            ASSERT_EQ(tag, rtsp::FourCC("PCMA"));
            EXPECT_GT(length, 0u);
            ++audio;
        }
        pos += 12 + length;
    }
    // The loop also ends with 1 to 11 bytes left over, so only this comparison shows that the last
    // record was complete.
    EXPECT_EQ(pos, size_t(bytes.size()));
    EXPECT_GE(video, 60);
    EXPECT_GE(audio, 100);

    // Recording also leaves a JPEG named after the file, at the size of the video.
    const QImage snapshot(QString::fromStdString(path + ".jpg"));
    EXPECT_EQ(snapshot.size(), QSize(320, 240));

    // The file plays back through the face.
    FaceProbe face;
    ASSERT_EQ(face.playFile(path.c_str()), 1);
    ASSERT_TRUE(waitUntil([&] { return face.shown >= 10 && face.pcm8k >= 8000; }, 30000));
    EXPECT_EQ(face.lastSize, QSize(320, 240));
    // The duration reported on playback is the one stored in the header.
    EXPECT_EQ(face.Reports("RANGE " + std::to_string(header.nDuration)), 1u);
    // The snapshot exists but is no recording, so playFile returns 0 where the recording gave 1.
    EXPECT_EQ(face.playFile((path + ".jpg").c_str()), 0);
}
