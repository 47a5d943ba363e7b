#include <gtest/gtest.h>

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "CRTSPClientStream.h"
#include "CRTSPStreamOwner.h"
#include "FakeRtspServer.h"
#include "RTSPDefs.h"
#include "ResidentMemory.h"

using namespace rtsp;

namespace {
// A stream whose OnFrame records what it is given.
class ListStream : public CRTSPClientStream {
public:
    struct Call {
        uint32_t type;
        std::vector<uint8_t> data;
        uint32_t timestamp;
        bool behind;
    };
    explicit ListStream(const char* media = "video") { m_strMediaType = media; }
    int OnRTPPacket(const uint8_t*, int) override { return PACKET_OK; }
    void OnFrame(uint32_t type, const uint8_t* bytes, int length, uint32_t timestamp, bool behind) override
    {
        calls.push_back({type, std::vector<uint8_t>(bytes, bytes + length), timestamp, behind});
        RecordFrame(type, bytes, length, timestamp);
    }
    void Add(uint32_t timestamp, uint32_t type = 2, uint8_t tag = 0, bool restart = false, int length = 1)
    {
        auto f = std::make_unique<FrameInfo>();
        f->nType = type;
        f->nTimestamp = timestamp;
        f->bRestart = restart;
        f->data.assign(static_cast<size_t>(length) + kInputPadding, 0);
        f->data[0] = tag;
        f->nLen = length;
        AddFrame(std::move(f));
    }
    // Tags of the frames delivered so far.
    std::vector<uint8_t> Tags() const
    {
        std::vector<uint8_t> tags;
        for (const Call& c : calls) tags.push_back(c.data[0]);
        return tags;
    }
    std::vector<Call> calls;
};

class FakeOwner : public CRTSPStreamOwner {
public:
    void PostSysMsg(int type, int32_t id, const char* name, const char* text) override
    {
        std::lock_guard<std::mutex> lock(mutex);
        messages.push_back(std::to_string(type) + " " + std::to_string(id) + " " + name + " " + text);
    }
    void OnPlayPosition(uint32_t ms) override { positions.push_back(ms); }
    void AddRecordFrame(std::unique_ptr<MediaFrameStruct> frame) override { recorded.push_back(std::move(frame)); }

    std::mutex mutex;
    std::vector<std::string> messages;
    std::vector<uint32_t> positions;
    std::vector<std::unique_ptr<MediaFrameStruct>> recorded;
};
}  // namespace

TEST(FrameListTest, PrebufferOpensDelivery)
{
    struct Case {
        const char* what;
        std::vector<uint32_t> held;  // timestamps that keep it closed
        uint32_t opener;
    } cases[] = {
        {"more than a second", {1, 400, 900}, 1002},
        {"a smaller timestamp than the first", {500, 900}, 300},
    };
    for (const Case& c : cases) {
        ListStream s;
        for (uint32_t t : c.held) s.Add(t);
        EXPECT_FALSE(s.m_bDelivering) << c.what;
        EXPECT_EQ(s.DeliverFrames(), 0) << c.what;
        s.Add(c.opener);
        EXPECT_TRUE(s.m_bDelivering) << c.what;
    }
    ListStream s;
    for (uint32_t i = 0; i < 99; ++i) s.Add(1 + i);
    EXPECT_FALSE(s.m_bDelivering);
    s.Add(200);  // the 100th unit
    EXPECT_TRUE(s.m_bDelivering);
}

TEST(FrameListTest, FramesLeaveWhenTheNextArrives)
{
    ListStream s;
    s.m_bDelivering = true;
    s.Add(10, 2, 1);
    s.Add(10, 1, 2);  // same timestamp: one frame, of the last unit's type
    EXPECT_EQ(s.DeliverFrames(), 0);
    s.Add(20, 2, 3);
    EXPECT_EQ(s.DeliverFrames(), 1);
    ASSERT_EQ(s.calls.size(), 1u);
    EXPECT_EQ(s.calls[0].type, 1u);
    EXPECT_EQ(s.calls[0].data, (std::vector<uint8_t>{1, 2}));
    EXPECT_EQ(s.calls[0].timestamp, 10u);
    EXPECT_FALSE(s.calls[0].behind);
    EXPECT_TRUE(s.m_bGotFrame);

    // More than six frames waiting: the frame is marked behind.
    for (uint32_t t = 30; t < 110; t += 10) s.Add(t);
    s.DeliverFrames();
    ASSERT_GE(s.calls.size(), 2u);
    EXPECT_TRUE(s.calls[1].behind);
    EXPECT_FALSE(s.calls.back().behind);

    // Frames of eight slices each, one waiting: not behind (slices are not frames).
    ListStream sliced;
    sliced.m_bDelivering = true;
    for (uint32_t t : {200u, 300u})
        for (int slice = 0; slice < 8; ++slice) sliced.Add(t);
    EXPECT_EQ(sliced.DeliverFrames(), 1);
    ASSERT_EQ(sliced.calls.size(), 1u);
    EXPECT_EQ(sliced.calls[0].data.size(), 8u);
    EXPECT_FALSE(sliced.calls[0].behind);
}

TEST(FrameListTest, PositionReportsAndRestart)
{
    ListStream s;
    FakeOwner owner;
    s.m_pClient = &owner;
    s.m_bReportPos = true;
    s.m_nBaseTime = 500;
    s.m_bDelivering = true;
    for (uint32_t t : {600u, 1000u, 1700u, 2700u, 2800u}) s.Add(t);
    s.DeliverFrames();
    EXPECT_EQ(owner.positions, (std::vector<uint32_t>{100, 1200}));
    s.Add(2900, 2, 0, true);  // restart: the next delivery reports again
    s.Add(3000);
    s.DeliverFrames();
    EXPECT_EQ(owner.positions, (std::vector<uint32_t>{100, 1200, 2300, 2400}));

    // A seek back while behind: the marked unit is dropped with its picture, and the first
    // kept one reports.
    s.m_nMaxListedFrames = 3;
    s.Add(1000, 1, 0, true);
    for (uint32_t t : {1100u, 1200u, 1300u}) s.Add(t);
    s.Add(1400, 1);
    s.Add(1500);
    s.DeliverFrames();
    EXPECT_EQ(owner.positions, (std::vector<uint32_t>{100, 1200, 2300, 2400, 900}));
}

TEST(FrameListTest, RecordingStartsAtAKeyPictureForVideo)
{
    for (const char* media : {"video", "audio"}) {
        ListStream s(media);
        FakeOwner owner;
        s.m_pClient = &owner;
        s.m_nStreamId = 3;
        s.m_nCodecFourCC = FourCC("H264");
        s.m_bDelivering = true;
        s.StartRecord();
        s.Add(100, 2, 7);
        s.Add(200, 1, 8);
        s.Add(300, 2, 9);
        s.Add(400, 2, 10);
        s.DeliverFrames();
        bool video = std::string(media) == "video";
        ASSERT_EQ(owner.recorded.size(), video ? 2u : 3u) << media;
        const MediaFrameStruct& first = *owner.recorded[0];
        EXPECT_EQ(first.nStreamId, 3);
        EXPECT_EQ(first.nCodec, 0x34363248u);  // "H264"
        EXPECT_EQ(first.nTimestamp, video ? 200u : 100u);
        EXPECT_EQ(first.data, (std::vector<uint8_t>{static_cast<uint8_t>(video ? 8 : 7)}));
        EXPECT_EQ(s.RecordDuration(), video ? 100u : 200u) << media;
        s.StopRecord();
        s.Add(500);
        s.DeliverFrames();
        EXPECT_EQ(owner.recorded.size(), video ? 2u : 3u) << media;
    }
}

// Nothing delivers meanwhile, as when the decoder has fallen behind: frames of one unit, tagged
// with their number, a key picture every tenth.
TEST(FrameListTest, ABehindListDropsItsOldestFramesUpToTheNextKeyPicture)
{
    struct Case {
        const char* what;
        size_t maxFrames;
        size_t maxBytes;  // ten of the 4 KiB units fit, eleven do not
    } cases[] = {
        {"frames", 10, SIZE_MAX},
        {"bytes", SIZE_MAX, 45000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ListStream s;
        s.m_nMaxListedFrames = c.maxFrames;
        s.m_nMaxListedBytes = c.maxBytes;
        for (uint8_t i = 0; i < 50; ++i) s.Add(40u * i, i % 10 == 0 ? 1 : 2, i, false, 4096);
        EXPECT_TRUE(s.m_bDelivering);
        s.DeliverFrames();
        // The newest key picture and what follows it; the last frame waits for the next.
        EXPECT_EQ(s.Tags(), (std::vector<uint8_t>{40, 41, 42, 43, 44, 45, 46, 47, 48}));
        ASSERT_FALSE(s.calls.empty());
        EXPECT_EQ(s.calls[0].type, 1u);
    }

    // The key picture goes with the oldest frames when it is the only one: until the next, the
    // list takes no other picture.
    ListStream s;
    s.m_nMaxListedFrames = 10;
    for (uint8_t i = 0; i < 15; ++i) s.Add(40u * i, i == 0 ? 1 : 2, i);
    for (uint8_t i = 15; i < 18; ++i) s.Add(40u * i, i == 15 ? 1 : 2, i);
    s.DeliverFrames();
    EXPECT_EQ(s.Tags(), (std::vector<uint8_t>{15, 16}));
    ASSERT_FALSE(s.calls.empty());
    EXPECT_EQ(s.calls.front().type, 1u);
}

TEST(FrameListTest, AFrameJoinedFromOneTimestampHasABound)
{
    ListStream s;
    s.m_bDelivering = true;
    s.m_nMaxFrameBytes = 4;
    for (uint8_t i = 0; i < 10; ++i) s.Add(0, i == 0 ? 1 : 2, i);
    s.Add(40);
    s.DeliverFrames();
    ASSERT_EQ(s.calls.size(), 3u);
    EXPECT_EQ(s.calls[0].data, (std::vector<uint8_t>{0, 1, 2, 3}));
    EXPECT_EQ(s.calls[1].data, (std::vector<uint8_t>{4, 5, 6, 7}));
    EXPECT_EQ(s.calls[2].data, (std::vector<uint8_t>{8, 9}));
    for (const auto& call : s.calls) EXPECT_EQ(call.timestamp, 0u);
}

namespace {
// A decoder far slower than the camera: it holds the frame thread until released.
class StalledStream : public CRTSPClientStream {
public:
    StalledStream()
    {
        m_strMediaType = "video";
        m_bUseSockets = false;
    }
    ~StalledStream() override
    {
        Release();
        Close();
    }
    int OnRTPPacket(const uint8_t*, int) override { return PACKET_OK; }
    void OnFrame(uint32_t, const uint8_t*, int, uint32_t, bool) override
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        ++m_nFrames;
        m_bEntered = true;
        m_wake.wait(lock, [this] { return m_bReleased; });
    }
    int Frames()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_nFrames;
    }
    bool Entered()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_bEntered;
    }
    void Release()
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_bReleased = true;
        }
        m_wake.notify_all();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_bEntered = false;
    bool m_bReleased = false;
    int m_nFrames = 0;
};
}  // namespace

// A stop while frames wait: the frame thread ends after the frame in hand, never decodes the
// rest first.
TEST(FrameListTest, AStopWaitsForTheFrameInHandOnly)
{
    StalledStream stream;
    stream.StartThreads(false);
    for (uint32_t i = 0; i < 100; ++i) {
        auto unit = std::make_unique<CRTSPClientStream::FrameInfo>();
        unit->nType = i % 25 == 0 ? 1 : 2;
        unit->nTimestamp = 40 * i;
        unit->data.assign(1 + CRTSPClientStream::kInputPadding, 0);
        unit->nLen = 1;
        stream.AddFrame(std::move(unit));
    }
    ASSERT_TRUE(rtsp_test::Eventually([&] { return stream.Entered(); }));
    std::thread stop([&] { stream.Close(); });
    // Close clears the run flag before it joins; the decoder then lets its frame go.
    ASSERT_TRUE(rtsp_test::Eventually([&] { return !stream.m_bRun; }));
    stream.Release();
    stop.join();
    EXPECT_EQ(stream.Frames(), 1);
}

// 512 MiB of 256 KiB units, a key picture every 25th, into a stream whose decoder never
// finishes its first frame: the process grows by the list's and the joined frame's bounds,
// never by what was sent. The feed stops as soon as the growth passes the bound.
TEST(FrameListTest, MemoryStaysBoundedWhenTheDecoderFallsBehind)
{
    constexpr int64_t kMiB = 1024 * 1024;
    constexpr int64_t kBound = 96 * kMiB;
    constexpr int kUnit = 256 * 1024;
    constexpr int kUnits = 2048;
    for (bool oneTimestamp : {false, true}) {
        SCOPED_TRACE(oneTimestamp ? "one timestamp for every unit" : "timestamps that grow");
        StalledStream stream;
        stream.StartThreads(false);
        const int64_t before = rtsp_test::ResidentBytes();
        int64_t growth = 0;
        for (int i = 0; i < kUnits && growth <= kBound; ++i) {
            auto unit = std::make_unique<CRTSPClientStream::FrameInfo>();
            unit->nType = i % 25 == 0 ? 1 : 2;
            unit->nTimestamp = oneTimestamp ? 0 : 40u * static_cast<uint32_t>(i);
            unit->data.assign(kUnit + CRTSPClientStream::kInputPadding, static_cast<uint8_t>(i));
            unit->nLen = kUnit;
            stream.AddFrame(std::move(unit));
            if (i % 16 == 0) growth = std::max(growth, rtsp_test::ResidentBytes() - before);
        }
        growth = std::max(growth, rtsp_test::ResidentBytes() - before);
        EXPECT_LE(growth, kBound) << growth / kMiB << " MiB";
        // The decoder did hold a frame while the rest came (one timestamp joins frames of up
        // to 8 MiB, which a drop may cut before they are whole).
        if (!oneTimestamp) {
            EXPECT_TRUE(rtsp_test::Eventually([&] { return stream.Entered(); }));
        }
    }
}
