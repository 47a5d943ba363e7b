/*
 * Decodes session descriptions from text into CSDPContent, checks the fields and encodes them
 * back. Decoding returns the number of bytes read, or -1 for text it refuses. Some tests pin down
 * which flaws are tolerated and which make the whole description fail; others check that encoding
 * restores the lines or writes a description built in code. DecodeText is the shared way in for
 * the text cases.
 */
#include <gtest/gtest.h>

#include <string>

#include "CSDPContent.h"
#include "TextHelpers.h"

using namespace rtsp;
using rtsp_test::DecodeText;

namespace {

// Lines before m= belong to the session and those after it to the media. Both levels have a
// control attribute, so a mix-up between them shows.
const std::string kMinimal =
    "v=0\r\n"
    "o=- 1 1 IN IP4 127.0.0.1\r\n"
    "s=Session\r\n"
    "t=0 0\r\n"
    "a=control:*\r\n"
    "m=video 0 RTP/AVP 96\r\n"
    "a=rtpmap:96 H264/90000\r\n"
    "a=fmtp:96 packetization-mode=1\r\n"
    "a=control:trackID=1\r\n";
}  // namespace

// Covers the return values and the basic fields. A null buffer gives 0, unlike empty text, which
// gives -1.
TEST(SDPTest, MinimalDescription)
{
    CSDPContent sdp;
    EXPECT_EQ(sdp.Decode(nullptr, 5), 0);
    EXPECT_EQ(DecodeText(sdp, ""), -1);
    ASSERT_EQ(DecodeText(sdp, kMinimal), static_cast<int>(kMinimal.size()));
    EXPECT_EQ(sdp.m_nVersion, 0u);
    EXPECT_EQ(sdp.m_strControl, "*");
    ASSERT_EQ(sdp.m_listMedia.size(), 1u);
    const auto& m = sdp.m_listMedia[0];
    EXPECT_EQ(m.m_media.m_strMedia, "video");
    EXPECT_EQ(m.m_media.m_nPort, 0);
    ASSERT_EQ(m.m_media.m_listFormats.size(), 1u);
    ASSERT_EQ(m.m_listRtpmaps.size(), 1u);
    EXPECT_EQ(m.m_listRtpmaps[0].m_strPayloadType, "96");
    EXPECT_EQ(m.m_listRtpmaps[0].m_strEncodingName, "H264");
    EXPECT_EQ(m.m_listRtpmaps[0].m_nClockRate, 90000);
    EXPECT_STREQ(m.Getfmtp("96"), "packetization-mode=1");
    // A format without an fmtp line gives a null pointer, so callers must check before using the
    // text.
    EXPECT_EQ(m.Getfmtp("97"), nullptr);
    EXPECT_EQ(m.m_strControl, "trackID=1");

    // Without its final line end the last attribute line is refused, and the description with it.
    EXPECT_EQ(DecodeText(sdp, kMinimal.substr(0, kMinimal.size() - 2)), -1);
    EXPECT_EQ(CSDPContent().Encode(), "v=0\r\n");
}

// Drops the carriage return from each of the nine lines, so the text is nine bytes shorter and the
// expected count falls with it. The encoded forms can still be compared directly because both come
// from the same encoder.
TEST(SDPTest, LinesEndingInLineFeedAloneReadTheSame)
{
    std::string lf;
    for (char c : kMinimal)
        if (c != '\r') lf += c;
    CSDPContent crlf, bare;
    ASSERT_EQ(DecodeText(crlf, kMinimal), static_cast<int>(kMinimal.size()));
    ASSERT_EQ(DecodeText(bare, lf), static_cast<int>(lf.size()));
    EXPECT_EQ(bare.Encode(), crlf.Encode());
    ASSERT_EQ(bare.m_listMedia.size(), 1u);
    EXPECT_EQ(bare.m_listMedia[0].m_strControl, "trackID=1");
    EXPECT_STREQ(bare.m_listMedia[0].Getfmtp("96"), "packetization-mode=1");

    // The count never exceeds the bytes given, whatever the last line looks like.
    for (const std::string& text : {std::string("v=0"), std::string("v=0\r"), std::string("v=0\r\nx"), lf, kMinimal}) {
        // A fresh object for each text, so nothing is left from the one before. In the third text
        // the stray x counts too, giving 6.
        CSDPContent sdp;
        EXPECT_EQ(DecodeText(sdp, text), static_cast<int>(text.size())) << text;
    }
}

// Each line is put into a media description of its own, decoded, and looked for in the encoded
// result. The samples include optional parts such as a related address, a port range, a channel
// count and a multicast TTL with an address count.
TEST(SDPTest, AttributeLinesRoundTrip)
{
    // Media-level lines that encode back unchanged.
    const char* lines[] = {
        "a=candidate:1 1 UDP 100 192.0.2.3 800 typ host",
        "a=candidate:2 1 UDP 90 192.0.2.3 801 typ srflx raddr 10.0.0.1 rport 9 generation 0",
        "a=remote-candidates:1 192.0.2.3 456",
        "a=source:500-501 IN IP4 192.0.2.4",
        "a=rtcp:53020 IN IP4 126.16.64.4",
        "a=rtpmap:96 H264/90000/2",
        "a=framerate:29.97",
        "a=framerate:25",
        "c=IN IP4 224.2.1.1/127/3",
    };
    for (const char* line : lines) {
        std::string text = "v=0\r\nm=video 0 RTP/AVP 96\r\n" + std::string(line) + "\r\n";
        CSDPContent sdp;
        ASSERT_GT(DecodeText(sdp, text), 0) << line;
        // The line end is part of the search, so "a=framerate:25" isn't matched by a longer value
        // such as 25.5.
        EXPECT_NE(sdp.Encode().find(std::string(line) + "\r\n"), std::string::npos) << sdp.Encode();
    }
    CSDPContent sdp;
    ASSERT_GT(DecodeText(sdp, "v=0\r\nm=video 0 RTP/AVP 96\r\na=framerate:29.97\r\n"), 0);
    // The rate is kept as two whole numbers, the parts before and after the point, not as a
    // floating-point value.
    EXPECT_EQ(sdp.m_listMedia[0].m_frameRate->first, 29);
    EXPECT_EQ(sdp.m_listMedia[0].m_frameRate->second, 97);
}

// These flaws must not fail the description: a malformed range or rtpmap is dropped and the rest
// is still read.
TEST(SDPTest, DirectionsModifiersAndTolerantAttributes)
{
    CSDPContent sdp;
    std::string text =
        "v=0\r\na=recvonly\r\nb=AS:\r\na=range:bogus\r\na=ice-options:trickle renomination\r\n"
        "m=audio 0 RTP/AVP 8\r\na=recvonly\r\na=rtpmap:8 ABCDEFGHIJKLMNOP/8000\r\na=rtpmap:9 G722\r\n"
        "a=rtpmap:10\r\na=fmtp:8\r\na=fmtp:8 first\r\na=fmtp:8 second\r\n";
    ASSERT_GT(DecodeText(sdp, text), 0);
    // At session level recvonly is read as sendonly, while the same line inside the media keeps
    // its own word.
    EXPECT_EQ(sdp.m_strDirection, "sendonly");
    EXPECT_EQ(sdp.m_listMedia[0].m_strDirection, "recvonly");
    // An empty AS value reads as zero and is written back, while RR, never given, holds
    // kNoBandwidth and produces no line. Zero and absent must stay distinct.
    EXPECT_EQ(sdp.m_nAS, 0u);
    EXPECT_EQ(sdp.m_nRR, CSDPContent::kNoBandwidth);
    EXPECT_FALSE(sdp.m_range.has_value());
    EXPECT_EQ(sdp.m_listIceOptions.size(), 2u);
    EXPECT_TRUE(sdp.m_listMedia[0].m_listRtpmaps.empty());  // invalid rtpmaps are dropped
    // Three fmtp lines name format 8, and the first one wins even though it has no parameters.
    EXPECT_STREQ(sdp.m_listMedia[0].Getfmtp("8"), "");
    std::string out = sdp.Encode();
    EXPECT_NE(out.find("a=recvonly\r\n"), std::string::npos);
    EXPECT_NE(out.find("b=AS:0\r\n"), std::string::npos);
    EXPECT_EQ(out.find("b=RR"), std::string::npos);
}

TEST(SDPTest, BadDescriptionsFail)
{
    // Each text opens with a valid version line and then breaks one rule: a missing field, a line
    // in the wrong place or a port above 65535, such as 70000. "b=AS" fails for want of its colon,
    // whereas "b=AS:" is accepted above.
    const char* bad[] = {
        "v=0\r\nm=video 0 RTP/AVP 96\r\nt=0 0\r\n",                           // t= inside a media description
        "v=0\r\nm=video 0 RTP/AVP 96\r\na=candidate:1 1 UDP 100 1.2.3.4 800 host\r\n",  // no typ
        "v=0\r\nm=video 0 RTP/AVP 96\r\na=candidate:1 1 UDP 100 1.2.3.4 70000 typ host\r\n",
        "v=0\r\nm=video 0 RTP/AVP 96\r\na=rtcp:65536\r\n",                    // ports beyond 65535
        "v=0\r\nm=video 0 RTP/AVP 96\r\na=source:5-99999\r\n",
        "v=0\r\nm=video 0 RTP/AVP 96\r\na=remote-candidates:1 1.2.3.4 x\r\n",
        "v=0\r\nm=video 0 RTP/AVP 96\r\na=framesize:96 640\r\n",
        "v=0\r\nm=video 0 RTP/AVP 96\r\na=framerate:\r\n",
        "v=0\r\no=- 1 1 IN IP4\r\n",
        "v=0\r\nc=IN IP4\r\n",
        "v=0\r\nm=video 0\r\n",
        "v=0\r\nb=AS\r\n",
        "v=0\r\ns",
    };
    for (const char* text : bad) {
        CSDPContent sdp;
        EXPECT_EQ(DecodeText(sdp, text), -1) << text;
    }
}

// Fills a description through setters and public lists, then compares the whole text, which fixes
// the order of the lines as well as their content.
TEST(SDPTest, BuiltDescriptionEncodes)
{
    CSDPContent sdp;
    sdp.SetOrigin({"", 123, 1, "IN", "IP4", "10.0.0.2"});
    // TTL 127 and a count of 3 addresses come out as the suffix /127/3.
    sdp.SetConnection({"IN", "IP4", "224.2.1.1", 127, 3});
    sdp.SetTime({"0", "0"});
    sdp.m_listAttributes.push_back({"control", "rtsp://10.0.0.2/rec"});
    CSDPContent::MediaDescription media;
    media.m_media.m_strMedia = "video";
    media.m_media.m_strProtocol = "RTP/AVP";
    media.m_media.m_listFormats = {"96"};
    media.m_strDirection = "sendonly";
    media.m_listAttributes.push_back({"rtpmap", "96 H264/90000"});
    sdp.AddMediaDescription(media);
    // The media port was never set, so m= shows 0. No s= or b= line appears, as neither value was
    // given, and the direction precedes the media's listed attributes.
    EXPECT_EQ(sdp.Encode(),
              "v=0\r\no=- 123 1 IN IP4 10.0.0.2\r\nc=IN IP4 224.2.1.1/127/3\r\nt=0 0\r\n"
              "a=control:rtsp://10.0.0.2/rec\r\nm=video 0 RTP/AVP 96\r\na=sendonly\r\na=rtpmap:96 H264/90000\r\n");
}
