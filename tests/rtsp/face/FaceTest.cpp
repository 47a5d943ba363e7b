// The face against the scripted server: the delegate's play status, a second rtspPlay:
// while the first session still reports, and the sound after rtspStop.
#include "FaceProbe.h"
#include "FakeRtspServer.h"
#include "RtpPackets.h"

#include "tests/support/TestHelpers.h"

#include <gtest/gtest.h>

using namespace rtsp_test;
using testsupport::waitUntil;

namespace {

const char* const kSdp =
    "v=0\r\no=- 1 1 IN IP4 127.0.0.1\r\ns=cam\r\nt=0 0\r\na=control:*\r\n"
    "m=video 0 RTP/AVP 96\r\na=rtpmap:96 H264/90000\r\na=control:stream=0\r\n"
    "m=audio 0 RTP/AVP 8\r\na=rtpmap:8 PCMA/8000\r\na=control:stream=1\r\n";

std::optional<std::string> Answer(const RtspRequest& r)
{
    if (r.method == "DESCRIBE")
        return FakeRtspServer::Reply(r, 200, "Content-Type: application/sdp\r\nContent-Base: " + r.uri + "/\r\n", kSdp);
    if (r.method == "SETUP")
        return FakeRtspServer::Reply(r, 200, "Transport: " + r.Header("transport") + "\r\nSession: 77;timeout=60\r\n");
    if (r.method == "PLAY" || r.method == "TEARDOWN" || r.method == "OPTIONS")
        return FakeRtspServer::Reply(r, 200, "Session: 77;timeout=60\r\n");
    return std::nullopt;
}

// One second of A-law on interleaved channel 2, from the given sequence number.
std::string Alaw(uint16_t first)
{
    std::string out;
    for (uint16_t i = 0; i < 50; ++i) {
        Bytes packet = RtpPacket(uint16_t(first + i), uint32_t(first + i) * 160u, Bytes(160, 0x55), 8);
        out += FakeRtspServer::Interleaved(2, std::string(packet.begin(), packet.end()));
    }
    return out;
}

} // namespace

TEST(FaceTest, DelegateHearsYesOnlyForPlay200OnTheMainThread)
{
    FakeRtspServer server(&Answer);
    FaceProbe face;
    face.UseTCP(true);
    face.rtspPlay(server.Url().c_str());
    ASSERT_TRUE(waitUntil([&] { return face.Yes() == 1; }, 20000));
    face.rtspStop();
    EXPECT_EQ(face.statuses, (std::vector<bool>{false, false, true}));
    EXPECT_TRUE(face.onMainThread);
    // The stop returned at once; the session is stopped on the worker and sends TEARDOWN.
    EXPECT_TRUE(server.WaitCount("TEARDOWN", 1));
}

TEST(FaceTest, AnAddressTheSessionRefusesReachesTheDelegate)
{
    FaceProbe face;
    face.rtspPlay("rtsp://viewer:p@a/ss@127.0.0.1:554/cam");
    ASSERT_TRUE(waitUntil([&] { return !face.statuses.empty(); }));
    EXPECT_EQ(face.statuses, (std::vector<bool>{false}));
    EXPECT_EQ(face.Reports("SYSTEM 400"), 1u);
}

TEST(FaceTest, SecondPlayStopsTheFirstAndDropsWhatItStillReports)
{
    FakeRtspServer first(&Answer);
    FakeRtspServer second(&Answer);
    FaceProbe face;
    face.UseTCP(true);
    face.rtspPlay(first.Url().c_str());
    // The first session reports its PLAY 200; the event loop has not run, so the delegate's
    // call still waits when the face moves on.
    ASSERT_TRUE(Eventually([&] { return face.Reports("PLAY 200") == 1; }));
    EXPECT_TRUE(face.statuses.empty());
    face.rtspPlay(second.Url().c_str());
    // Nothing outstanding on the first session: its TEARDOWN goes out at once.
    ASSERT_TRUE(first.WaitCount("TEARDOWN", 1));
    // Once the second session's calls are posted too, the delegate hears them alone: the
    // first session's, posted ahead of them, are dropped.
    ASSERT_TRUE(Eventually([&] { return face.Reports("PLAY 200") == 2; }));
    testsupport::processEvents();
    EXPECT_EQ(face.statuses, (std::vector<bool>{false, false, true}));
    EXPECT_EQ(second.Count("TEARDOWN"), 0u);
}

TEST(FaceTest, SoundStopsWithTheSession)
{
    FakeRtspServer server(&Answer);
    FaceProbe face;
    face.UseTCP(true);
    std::mutex mutex;
    std::vector<bool> silent;
    QObject::connect(face.audioPlayer(), &AAudioPlayer::bufferPlayed, face.audioPlayer(),
                     [&](const QByteArray&, bool isSilent) {
                         std::lock_guard lock(mutex);
                         silent.push_back(isSilent);
                     }, Qt::DirectConnection);
    auto played = [&](bool wantSilent) {
        std::lock_guard lock(mutex);
        return std::count(silent.begin(), silent.end(), wantSilent);
    };
    face.rtspPlay(server.Url().c_str());
    ASSERT_TRUE(waitUntil([&] { return face.Yes() == 1; }, 20000));
    server.Send(Alaw(0));
    ASSERT_TRUE(waitUntil([&] { return played(false) >= 2; }, 20000));
    EXPECT_EQ(face.audioPlayer()->sampleRate(), 8000);
    EXPECT_EQ(face.audioPlayer()->bufferSize(), 1600);
    EXPECT_TRUE(face.audioPlayer()->usesNullOutput());

    face.rtspStop();
    size_t atStop;
    {
        std::lock_guard lock(mutex);
        atStop = silent.size();
    }
    // One buffer may have been filled before the stop; after it, only silence.
    ASSERT_TRUE(waitUntil([&] {
        std::lock_guard lock(mutex);
        return silent.size() >= atStop + 4;
    }, 20000));
    std::lock_guard lock(mutex);
    for (size_t i = atStop + 1; i < silent.size(); ++i)
        EXPECT_TRUE(silent[i]) << i;
}

TEST(FaceTest, OnlyTheNewestWaitingPictureIsShown)
{
    FaceProbe face;
    for (int shade = 1; shade <= 5; ++shade) {
        std::vector<uint8_t> rgb(size_t(4 * 2 * 3), uint8_t(shade * 40));
        face.DataCallback(4, 2, rgb.data(), int(rgb.size()));
    }
    EXPECT_EQ(face.shown, 0);
    ASSERT_TRUE(waitUntil([&] { return face.shown == 1; }));
    testsupport::processEvents();
    EXPECT_EQ(face.shown, 1);
    EXPECT_EQ(face.view.image().size(), QSize(4, 2));
    EXPECT_EQ(face.view.image().pixelColor(3, 1), QColor(200, 200, 200));
    EXPECT_EQ(face.nVideoWidth(), 4);
    // A picture posted for a session that has gone is dropped.
    std::vector<uint8_t> rgb(size_t(4 * 2 * 3), 7);
    face.DataCallback(4, 2, rgb.data(), int(rgb.size()));
    face.rtspStop();
    testsupport::runEventLoop(20);
    EXPECT_EQ(face.shown, 1);
    // Too few bytes for the size, or none: nothing.
    face.DataCallback(4, 2, rgb.data(), 10);
    face.DataCallback(4, 2, nullptr, 24);
    testsupport::runEventLoop(20);
    EXPECT_EQ(face.shown, 1);
}

TEST(FaceTest, SoundQueueCarriesLongFramesKeepsASecondAndFollowsTheFormat)
{
    FaceProbe face;
    std::mutex mutex;
    QByteArray played;  // everything handed to the output that was not silence of an empty queue
    int silentAfterData = 0;
    QObject::connect(face.audioPlayer(), &AAudioPlayer::bufferPlayed, face.audioPlayer(),
                     [&](const QByteArray& data, bool silent) {
                         std::lock_guard lock(mutex);
                         if (!silent)
                             played += data;
                         else if (!played.isEmpty())
                             ++silentAfterData;
                     }, Qt::DirectConnection);
    auto waitDrained = [&] {
        return waitUntil([&] {
            std::lock_guard lock(mutex);
            return silentAfterData > 0;
        }, 20000);
    };

    // One frame of 250 ms goes out whole over several buffers, after 200 ms of lead silence.
    QByteArray frame(4000, 0);
    for (int i = 0; i < frame.size(); ++i)
        frame[i] = char(1 + i % 251);
    face.PlayFrame(1, 8000, 16, reinterpret_cast<const uint8_t*>(frame.constData()), int(frame.size()), 0, nullptr);
    EXPECT_EQ(face.audioPlayer()->bufferSize(), 1600);
    ASSERT_TRUE(waitDrained());
    {
        std::lock_guard lock(mutex);
        EXPECT_EQ(played, QByteArray(3200, 0) + frame);
        played.clear();
        silentAfterData = 0;
    }

    // Three seconds at once: about the last second is kept, the oldest frames go.
    QByteArray second;
    for (int i = 0; i < 150; ++i) {
        QByteArray pcm(320, char(i + 1));
        face.PlayFrame(1, 8000, 16, reinterpret_cast<const uint8_t*>(pcm.constData()), int(pcm.size()), 0, nullptr);
        if (i >= 125)
            second += pcm;
    }
    ASSERT_TRUE(waitDrained());
    {
        std::lock_guard lock(mutex);
        EXPECT_LE(played.size(), 16000 + 1600);  // one second of 8 kHz 16-bit sound, and a buffer
        EXPECT_TRUE(played.endsWith(second));
        played.clear();
    }

    // Another format opens the output again.
    QByteArray wide(640, 9);
    face.PlayFrame(1, 16000, 16, reinterpret_cast<const uint8_t*>(wide.constData()), int(wide.size()), 0, nullptr);
    EXPECT_EQ(face.audioPlayer()->sampleRate(), 16000);
    EXPECT_EQ(face.audioPlayer()->bufferSize(), 3200);
    EXPECT_TRUE(face.audioPlayer()->isStarted());
}
