// Record files read back by the session's file player: header checks, records for each
// stream, pacing by the recorded times on a test clock, pause and resume, and records
// that no recorder writes.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "CRTSPClient.h"
#include "FakeRtspServer.h"
#include "MediaFileHeaderInfo2.h"
#include "RTSPDefs.h"

using namespace rtsp;
using namespace rtsp_test;

namespace {

struct Record {
    uint32_t tag;
    uint32_t timestamp;
    std::string payload;
    uint32_t claimedLength = 0;  // written instead of the payload's length when set
};

std::string WriteFile(const std::string& name, uint32_t magic, uint32_t video, uint32_t audio,
                      const std::vector<Record>& records)
{
    std::string path = ::testing::TempDir() + name;
    FILE* f = fopen(path.c_str(), "wb");
    MediaFileHeaderInfo2 header;
    header.nMagic = magic;
    header.nVideoTag = video;
    header.nAudioTag = audio;
    header.nWidth = 320;
    header.nHeight = 240;
    header.nDuration = 7;
    uint8_t bytes[MediaFileHeaderInfo2::kSize];
    header.Encode(bytes);
    fwrite(bytes, 1, sizeof(bytes), f);
    for (const Record& r : records) {
        uint8_t head[12];
        MediaFileHeaderInfo2::PutTag(head, r.tag);
        MediaFileHeaderInfo2::PutUInt32(head + 4, r.timestamp);
        MediaFileHeaderInfo2::PutUInt32(head + 8, r.claimedLength ? r.claimedLength
                                                                   : static_cast<uint32_t>(r.payload.size()));
        fwrite(head, 1, sizeof(head), f);
        fwrite(r.payload.data(), 1, r.payload.size(), f);
    }
    fclose(f);
    return path;
}

struct Player : Notes {
    std::atomic<int> pcmFrames{0};
};

void CountFilePcm(int, int, int, const uint8_t*, int, uint32_t, RTSPStreamInfo* info)
{
    ++static_cast<Player*>(static_cast<Notes*>(info->pUser))->pcmFrames;
}

class FileSession : public CRTSPClient {
public:
    FileSession(Player& player, TestClock& clock)
    {
        m_pClock = &clock;
        m_pUser = static_cast<Notes*>(&player);
        m_pfnNotify = &Notes::Callback;
        m_pfnAudioFrame = &CountFilePcm;
    }
    ~FileSession() override { Stop(); }
};

// Sleeps of the player that pace records (the 50 ms idle slices at the end left out).
std::vector<int64_t> PacingSleeps(TestClock& clock)
{
    std::vector<int64_t> out;
    for (int64_t ms : clock.Sleeps())
        if (ms != 50) out.push_back(ms);
    return out;
}

const uint32_t kH264 = FourCC("H264"), kPcma = FourCC("PCMA");
// An access unit delimiter: a unit the decoder takes without complaint or picture.
const std::string kDelimiter("\0\0\0\1\x09\xF0", 6);

}  // namespace

TEST(RecordFileTest, RefusesForeignFilesAndFilesWithoutStreams)
{
    TestClock clock;
    Player player;
    FileSession session(player, clock);
    EXPECT_EQ(session.PlayFile((::testing::TempDir() + "missing.zova").c_str()), 0);
    EXPECT_EQ(session.PlayFile(WriteFile("foreign.zova", FourCC("ZOVB"), kH264, kPcma, {}).c_str()), 0);
    EXPECT_EQ(session.PlayFile(WriteFile("yuvo.zova", MediaFileHeaderInfo2::kMagic, FourCC("YUVO"), 0, {}).c_str()), 0);
    EXPECT_EQ(session.PlayFile(WriteFile("faac.zova", MediaFileHeaderInfo2::kMagic, 0, FourCC("FAAC"), {}).c_str()), 0);
    std::string shortHeader = ::testing::TempDir() + "short.zova";
    FILE* f = fopen(shortHeader.c_str(), "wb");
    fwrite("ZOVAH264", 1, 8, f);
    fclose(f);
    EXPECT_EQ(session.PlayFile(shortHeader.c_str()), 0);
    EXPECT_TRUE(player.All().empty());
}

TEST(RecordFileTest, PacedByTheRecordedTimesAndRebasedAfterAGap)
{
    TestClock clock;
    Player player;
    FileSession session(player, clock);
    std::vector<Record> records;
    for (uint32_t ts : {1000u, 1033u, 1066u, 6066u, 6099u, 6132u}) records.push_back({kH264, ts, kDelimiter});
    // Audio goes as it is read; a record of a stream the file has not is skipped.
    records.insert(records.begin() + 2, {kPcma, 1040, std::string(160, '\xD5')});
    records.insert(records.begin() + 3, {FourCC("7221"), 1040, std::string(60, '\0')});
    std::string path = WriteFile("paced.zova", MediaFileHeaderInfo2::kMagic, kH264, kPcma, records);
    ASSERT_EQ(session.PlayFile(path.c_str()), 1);
    ASSERT_TRUE(Eventually([&] { return clock.Sleeps().size() > 4; }));
    EXPECT_EQ(PacingSleeps(clock), (std::vector<int64_t>{33, 33, 33}));
    ASSERT_TRUE(player.Wait("RANGE"));
    EXPECT_EQ(player.All().front().code, "7");
    EXPECT_EQ(player.All().front().description, "(null)");
}

TEST(RecordFileTest, OversizedRecordEndsTheFile)
{
    TestClock clock;
    Player player;
    FileSession session(player, clock);
    std::string alaw(160, '\xD5');
    std::vector<Record> records = {{kPcma, 0, alaw}, {kPcma, 20, alaw}, {kPcma, 40, alaw}};
    // A record longer than any recorder writes, with that many bytes behind it.
    records.push_back({kPcma, 60, std::string(CRTSPClient::kMaxRecordLength + 1, '\xD5')});
    records.push_back({kPcma, 80, alaw});
    records.push_back({kPcma, 100, alaw});
    std::string path = WriteFile("oversized.zova", MediaFileHeaderInfo2::kMagic, 0, kPcma, records);
    ASSERT_EQ(session.PlayFile(path.c_str()), 1);
    // The third frame waits for a fourth that never comes: the player waits as at any end.
    ASSERT_TRUE(Eventually([&] { return player.pcmFrames == 2 && clock.Sleeps().size() >= 20; }));
    EXPECT_EQ(player.pcmFrames, 2);
}

TEST(RecordFileTest, PauseAndResumeRestartThePositions)
{
    std::vector<Record> records;
    for (uint32_t ts = 1000; ts <= 4000; ts += 100) records.push_back({kH264, ts, kDelimiter});
    std::string path = WriteFile("positions.zova", MediaFileHeaderInfo2::kMagic, kH264, 0, records);
    auto positions = [](Player& player) {
        std::vector<std::string> out;
        for (const auto& n : player.All())
            if (n.method == "PLAYPOS") out.push_back(n.code);
        return out;
    };

    // Straight through: a position for each second of media after the first frame.
    {
        TestClock clock;
        Player player;
        FileSession session(player, clock);
        ASSERT_EQ(session.PlayFile(path.c_str()), 1);
        ASSERT_TRUE(Eventually([&] { return positions(player).size() == 2; }));
        EXPECT_EQ(positions(player), (std::vector<std::string>{"1", "2"}));
    }
    // Paused before the frame at 1.5 s and resumed: the next frame restarts the marks.
    {
        TestClock clock;
        Player player;
        FileSession session(player, clock);
        int sleeps = 0;
        clock.onSleep = [&](int64_t ms) {
            if (ms == 100 && ++sleeps == 5) session.PlayFilePause();
            if (ms == 50 && sleeps == 5) {
                ++sleeps;
                session.PlayFileReplay();
            }
        };
        ASSERT_EQ(session.PlayFile(path.c_str()), 1);
        ASSERT_TRUE(Eventually([&] { return positions(player).size() == 3; }));
        EXPECT_EQ(positions(player), (std::vector<std::string>{"0", "1", "2"}));
    }
}
