// Answers recorded from a real RTSP server (see record-fixtures.py) and hostile
// inputs kept as regression cases (fixtures/regressions).
#include <gtest/gtest.h>

#include <dirent.h>

#include <cstring>
#include <string>
#include <vector>

#include "CRTSPMessage.h"
#include "CSDPContent.h"
#include "CURI.h"
#include "TextHelpers.h"
#include "TurnMessage.h"

using namespace rtsp;
using rtsp_test::DecodeText;
using rtsp_test::ReadAll;

namespace {
// An empty suffix takes every name that does not start with a dot. A directory that cannot be
// opened gives an empty list, so callers check the number of files to avoid passing on nothing.
std::vector<std::string> ListFiles(const std::string& dir, const std::string& suffix)
{
    std::vector<std::string> files;
    if (DIR* d = opendir(dir.c_str())) {
        while (dirent* e = readdir(d)) {
            std::string name = e->d_name;
            // The size test comes first because the subtraction below would wrap around for a name
            // shorter than the suffix.
            if (name[0] != '.' && name.size() >= suffix.size()
                && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
                files.push_back(dir + "/" + name);
        }
        closedir(d);
    }
    return files;
}

// Decoding the encoding gives the same encoding again.
void ExpectStableMessage(const std::string& text, const std::string& what)
{
    CRTSPMessage first;
    // The decoder returns how much it consumed; asking for the full length catches a message with
    // bytes left over. A failed ASSERT leaves only this helper, so the caller's loop goes on to
    // the next file.
    ASSERT_EQ(DecodeText(first, text), static_cast<int>(text.size())) << what << " error " << first.m_nError;
    std::string encoded = first.Encode();
    CRTSPMessage second;
    ASSERT_EQ(DecodeText(second, encoded), static_cast<int>(encoded.size())) << what;
    // Compared with the first encoding, not with the recorded text, since the encoder may order or
    // space headers differently from the server.
    EXPECT_EQ(second.Encode(), encoded) << what;
}

struct Expected {
    const char* file;
    const char* media;
    const char* encoding;
    int clockRate;
    // Text the format parameters must contain; null skips that check.
    const char* fmtpHas;
};

const Expected kDescribes[] = {
    {"h264-describe.response", "video", "H264", 90000, "sprop-parameter-sets="},
    {"pcma-describe.response", "audio", "PCMA", 8000, nullptr},
};
}  // namespace

TEST(FixtureTest, RecordedDescribeAnswersDecode)
{
    for (const Expected& e : kDescribes) {
        std::string text = ReadAll(std::string(RTSP_FIXTURE_DIR) + "/" + e.file);
        ASSERT_FALSE(text.empty()) << e.file;
        CRTSPMessage m;
        ASSERT_EQ(DecodeText(m, text), static_cast<int>(text.size())) << e.file;
        ASSERT_TRUE(m.m_pStatusLine);
        EXPECT_EQ(m.m_pStatusLine->m_nCode, 200);
        ASSERT_TRUE(m.m_pContentType);
        EXPECT_EQ(m.m_pContentType->m_strType, "application");
        EXPECT_EQ(m.m_pContentType->m_strSubtype, "sdp");
        ASSERT_TRUE(m.m_pContentBase);
        EXPECT_FALSE(m.m_pContentBase->m_uri.m_strHost.empty());
        ASSERT_TRUE(m.m_pContent);

        std::string body = m.m_pContent->GetText();
        CSDPContent sdp;
        // The message decoder keeps the body as text, so the SDP is decoded in a step of its own.
        ASSERT_GT(DecodeText(sdp, body), 0) << e.file;
        ASSERT_EQ(sdp.m_listMedia.size(), 1u);
        const auto& media = sdp.m_listMedia[0];
        EXPECT_EQ(media.m_media.m_strMedia, e.media);
        ASSERT_EQ(media.m_listRtpmaps.size(), 1u);
        EXPECT_EQ(media.m_listRtpmaps[0].m_strEncodingName, e.encoding);
        EXPECT_EQ(media.m_listRtpmaps[0].m_nClockRate, e.clockRate);
        EXPECT_FALSE(media.m_strControl.empty());
        if (e.fmtpHas) {
            // The format parameters are looked up by the payload type of the rtpmap, which ties
            // the two lines together.
            const char* fmtp = media.Getfmtp(media.m_listRtpmaps[0].m_strPayloadType.c_str());
            // Must stop here on null, because the next line builds a std::string from the pointer.
            ASSERT_NE(fmtp, nullptr);
            EXPECT_NE(std::string(fmtp).find(e.fmtpHas), std::string::npos);
        }

        // SDP round trip: nothing the client reads is lost.
        CSDPContent again;
        std::string encoded = sdp.Encode();
        ASSERT_GT(DecodeText(again, encoded), 0);
        EXPECT_EQ(again.Encode(), encoded);
        // Equal encodings would also result if Encode left a field out both times, so these fields
        // are compared with the first decode directly.
        EXPECT_EQ(again.m_strControl, sdp.m_strControl);
        ASSERT_EQ(again.m_listMedia.size(), 1u);
        EXPECT_EQ(again.m_listMedia[0].m_strControl, media.m_strControl);
        EXPECT_EQ(again.m_listMedia[0].m_listFmtps.size(), media.m_listFmtps.size());
        EXPECT_EQ(again.m_range.has_value(), sdp.m_range.has_value());
    }
}

TEST(FixtureTest, RecordedAnswersRoundTrip)
{
    std::vector<std::string> files = ListFiles(RTSP_FIXTURE_DIR, ".response");
    // Guards against passing with no files when the directory is missing or empty.
    EXPECT_GE(files.size(), 2u);
    for (const std::string& file : files) ExpectStableMessage(ReadAll(file), file);

    std::vector<std::string> sdps = ListFiles(RTSP_FIXTURE_DIR, ".sdp");
    EXPECT_GE(sdps.size(), 2u);
    for (const std::string& file : sdps) {
        std::string text = ReadAll(file);
        CSDPContent sdp;
        ASSERT_GT(DecodeText(sdp, text), 0) << file;
        std::string encoded = sdp.Encode();
        CSDPContent again;
        ASSERT_GT(DecodeText(again, encoded), 0) << file;
        EXPECT_EQ(again.Encode(), encoded) << file;
    }
}

TEST(FixtureTest, RecordedSetupAndPlayHeaders)
{
    std::string setup = ReadAll(std::string(RTSP_FIXTURE_DIR) + "/h264-setup.response");
    CRTSPMessage m;
    ASSERT_GT(DecodeText(m, setup), 0);
    ASSERT_TRUE(m.m_pSession);
    EXPECT_FALSE(m.m_pSession->m_strSession.empty());
    ASSERT_EQ(m.m_listTransport.size(), 1u);
    // Channels 0 and 1 are the interleaved pair named in the recorded Transport header.
    EXPECT_EQ(m.m_listTransport[0]->m_nInterleavedFirst, 0);
    EXPECT_EQ(m.m_listTransport[0]->m_nInterleavedSecond, 1);

    std::string play = ReadAll(std::string(RTSP_FIXTURE_DIR) + "/h264-play.response");
    // The same object is decoded into again, so from here on it is read for the PLAY answer.
    ASSERT_GT(DecodeText(m, play), 0);
    ASSERT_FALSE(m.m_listRTPInfo.empty());
    EXPECT_GE(m.m_listRTPInfo[0]->m_nSeq, 0);
    CURI url;
    const std::string& u = m.m_listRTPInfo[0]->m_strURL;
    EXPECT_GT(url.Decode(u.data(), static_cast<int>(u.size())), 0);
    // Here the text itself must come back unchanged, not just a stable encoding.
    EXPECT_EQ(url.Encode(), u);
    ASSERT_TRUE(m.m_pRange);
    EXPECT_EQ(m.m_pRange->m_range.m_nKind, Range::KIND_NPT);
}

// Every decoder survives every input kept from fuzzing.
TEST(FixtureTest, FuzzRegressionInputs)
{
    std::vector<std::string> files = ListFiles(std::string(RTSP_FIXTURE_DIR) + "/regressions", "");
    EXPECT_FALSE(files.empty());
    for (const std::string& file : files) {
        std::string data = ReadAll(file);
        int n = static_cast<int>(data.size());
        CRTSPMessage m;
        // The result is ignored because refusal is a fine outcome for these inputs. Encode still
        // runs, so an object left half filled by a failed decode is exercised as well.
        m.Decode(data.data(), n);
        m.Encode();
        CSDPContent sdp;
        sdp.Decode(data.data(), n);
        sdp.Encode();
        CURI uri;
        uri.Decode(data.data(), n);
        uri.Encode();
        std::vector<unsigned char> stun(data.begin(), data.end());
        // An empty vector may have a null data pointer, so the attribute walk is skipped for an
        // empty file.
        if (!stun.empty()) {
            const unsigned char* msg = stun.data();
            // Passing null asks for the first attribute, passing the last one found asks for the
            // next, and null ends the walk.
            for (const unsigned char* a = TurnMsgNextAttr(msg, n, nullptr); a; a = TurnMsgNextAttr(msg, n, a)) {
                sockaddr_storage addr;
                // Called on each attribute whatever its type, so lengths that do not suit an
                // address are tried too.
                TurnMsgGetAddress(msg, n, a, &addr);
            }
        }
        // There is no value to compare: getting this far without a crash is the result.
        SUCCEED() << file;
    }
}
