#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "CRTSPClientStream.h"
#include "CRTSPStreamOwner.h"
#include "RTSPDefs.h"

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
    void Add(uint32_t timestamp, uint32_t type = 2, uint8_t tag = 0, bool restart = false)
    {
        auto f = std::make_unique<FrameInfo>();
        f->nType = type;
        f->nTimestamp = timestamp;
        f->bRestart = restart;
        f->data.assign(1 + kInputPadding, 0);
        f->data[0] = tag;
        f->nLen = 1;
        AddFrame(std::move(f));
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
