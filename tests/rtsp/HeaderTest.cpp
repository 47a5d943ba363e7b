/*
 * Checks that the RTSP and HTTP header classes read a header value into fields and write it back
 * as text. Most tests put one value through DecodeHeader, where a negative result means refusal,
 * then compare fields or the text from Encode or EncodeValue. That text is a normal form, so it
 * may differ from the input. Several tests decode twice into one object, which shows whether the
 * second value is read without remains of the first.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "CHTTPAccept.h"
#include "CHTTPContentType.h"
#include "CHTTPDate.h"
#include "CHTTPServer.h"
#include "CRTSPBandwidth.h"
#include "CRTSPRTPInfo.h"
#include "CRTSPRange.h"
#include "CRTSPScale.h"
#include "CRTSPSession.h"
#include "CRTSPTransport.h"
#include "TextHelpers.h"

using namespace rtsp;
using rtsp_test::DecodeHeader;

TEST(HeaderTest, SessionWithTimeout)
{
    CRTSPSession session;
    ASSERT_GE(DecodeHeader(session, "12345678;timeout=60"), 0);
    EXPECT_EQ(session.m_strSession, "12345678");
    // The parameter arrived as "timeout", so this lookup passes only if names match without regard
    // to case.
    ASSERT_NE(session.GetParam("TIMEOUT"), nullptr);
    EXPECT_STREQ(session.GetParam("TIMEOUT"), "60");
    EXPECT_EQ(session.Encode(), "Session: 12345678;timeout=60");

    // The identifier runs up to the semicolon, and a blank before it stays part of the identifier.
    ASSERT_GE(DecodeHeader(session, "abc ;timeout=5"), 0);
    EXPECT_EQ(session.m_strSession, "abc ");
}

TEST(HeaderTest, TransportForms)
{
    // Each out is what the decoded value encodes to. The quotes around mode are dropped, and a
    // transport that names neither unicast nor multicast is written as multicast.
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"RTP/AVP;unicast;client_port=4588-4589;server_port=6256-6257;ssrc=0A13C760;mode=\"PLAY\"",
         "RTP/AVP;unicast;client_port=4588-4589;server_port=6256-6257;ssrc=0A13C760;mode=PLAY"},
        {"RTP/AVP;interleaved=0", "RTP/AVP;multicast;interleaved=0"},
        {"RTP/AVP/TCP;unicast;interleaved=2-3", "RTP/AVP/TCP;unicast;interleaved=2-3"},
        {"RTP/AVP;multicast;destination=224.2.0.1;ttl=16;port=3456-3457",
         "RTP/AVP;multicast;destination=224.2.0.1;ttl=16;port=3456-3457"},
        {"RTP/AVP/UDP;unicast;destination=1.2.3.4;client_port=40100-40101",
         "RTP/AVP/UDP;unicast;destination=1.2.3.4;client_port=40100-40101"},
    };
    for (const Case& c : cases) {
        CRTSPTransport t;
        EXPECT_GE(DecodeHeader(t, c.in), 0) << c.in;
        EXPECT_EQ(t.EncodeValue(), c.out);
    }
    CRTSPTransport t;
    ASSERT_GE(DecodeHeader(t, cases[0].in), 0);
    EXPECT_EQ(t.m_clientPort.first, 4588);
    EXPECT_EQ(t.m_serverPort.second, 6257);
    EXPECT_EQ(t.m_strMode, "PLAY");
    // A single channel leaves the second one at -1, which marks it as absent, since 0 is a valid
    // channel number.
    ASSERT_GE(DecodeHeader(t, "RTP/AVP;interleaved=0"), 0);
    EXPECT_EQ(t.m_nInterleavedSecond, -1);

    // In turn: no profile, a semicolon with no parameter after it, a parameter without its value,
    // and an empty profile.
    for (const char* bad : {"RTP", "RTP/AVP;", "RTP/AVP;ttl=", "RTP/"}) {
        std::string text(bad);
        EXPECT_LT(t.Decode(text.data(), static_cast<int>(text.size())), 0) << bad;
    }
}

TEST(HeaderTest, RtpInfoKeepsEqualsInUrl)
{
    CRTSPRTPInfo info;
    ASSERT_GE(DecodeHeader(info, "url=rtsp://h/s/trackID=1;seq=4294967295;rtptime=3450012"), 0);
    EXPECT_EQ(info.m_strURL, "rtsp://h/s/trackID=1");
    // This is 2^32 - 1, the largest 32-bit sequence value, so the field must hold it without
    // turning negative.
    EXPECT_EQ(info.m_nSeq, 4294967295LL);
    EXPECT_EQ(info.m_nRTPTime, 3450012);
    // The second value has no seq or rtptime. Numbers left from the first decode would show up in
    // the encoded text.
    ASSERT_GE(DecodeHeader(info, "url=rtsp://h/s/trackID=2"), 0);
    EXPECT_EQ(info.EncodeValue(), "url=rtsp://h/s/trackID=2");
}

TEST(HeaderTest, Ranges)
{
    // Whole npt seconds gain ".0", and leading zeros go, so 0:01:02.5 becomes 0:1:2.5. An absent
    // start is written as 0, without a fraction. Clock times keep their digits as they came.
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"npt=0-", "npt=0.0-"},
        {"npt=now-", "npt=now-"},
        {"npt=0:01:02.5-", "npt=0:1:2.5-"},
        {"npt=10.5-20", "npt=10.5-20.0"},
        {"npt=-5", "npt=0-5.0"},
        {"clock=19961108T143720.25Z-19961108T143800Z", "clock=19961108T143720.25Z-19961108T143800Z"},
        {"clock=19961108T143720Z-", "clock=19961108T143720Z-"},
    };
    for (const Case& c : cases) {
        CRTSPRange range;
        EXPECT_GE(DecodeHeader(range, c.in), 0) << c.in;
        EXPECT_EQ(range.EncodeValue(), c.out);
    }
    CRTSPRange range;
    ASSERT_GE(DecodeHeader(range, "npt=0:01:02.5-"), 0);
    EXPECT_EQ(range.m_range.m_nptStart.kind, Range::POINT_HOURS);
    EXPECT_EQ(range.m_range.m_nptStart.minutes, 1);
    EXPECT_EQ(range.m_range.m_nptStart.seconds, 2u);
    // The fraction is kept as the digits after the point: ".5" gives the integer 5.
    EXPECT_EQ(range.m_range.m_nptStart.fraction, 5u);
    // In turn: a fraction before a colon, a fraction on now, an unknown unit, an empty range and a
    // clock time cut short.
    for (const char* bad : {"npt=1.5:3-", "npt=now.5-", "bogus=1-2", "npt=", "clock=1996-"}) {
        CRTSPRange r;
        EXPECT_LT(DecodeHeader(r, bad), 0) << bad;
    }
}

TEST(HeaderTest, ScaleAndBandwidth)
{
    CRTSPScale scale;
    ASSERT_GE(DecodeHeader(scale, "-2"), 0);
    EXPECT_FLOAT_EQ(scale.m_fScale, -2.0f);
    // A whole scale is written with one decimal, so -2 becomes -2.0.
    EXPECT_EQ(scale.EncodeValue(), "-2.0");
    ASSERT_GE(DecodeHeader(scale, "0.5"), 0);
    EXPECT_EQ(scale.EncodeValue(), "0.5");
    CRTSPBandwidth bandwidth;
    ASSERT_GE(DecodeHeader(bandwidth, "4000"), 0);
    // The blank after the number is part of the expected text.
    EXPECT_EQ(bandwidth.Encode(), "Bandwidth: 4000 ");
}

TEST(HeaderTest, DatesInThreeForms)
{
    // The first two forms come back unchanged. The asctime form does not: it gains the full day
    // name, a comma and a two-digit day.
    struct Case {
        const char* in;
        int form;
        const char* out;
    } cases[] = {
        {"Sun, 06 Nov 1994 08:49:37 GMT", CHTTPDate::FORM_RFC1123, "Sun, 06 Nov 1994 08:49:37 GMT"},
        {"Sunday, 06-Nov-94 08:49:37 GMT", CHTTPDate::FORM_RFC850, "Sunday, 06-Nov-94 08:49:37 GMT"},
        {"Sun Nov  6 08:49:37 1994", CHTTPDate::FORM_ASCTIME, "Sunday, 06 Nov 08:49:37 1994"},
    };
    for (const Case& c : cases) {
        CHTTPDate date;
        EXPECT_GE(DecodeHeader(date, c.in), 0) << c.in;
        EXPECT_EQ(date.m_nForm, c.form);
        EXPECT_EQ(date.EncodeValue(), c.out);
    }
    // Day zero, a malformed time and a missing GMT are each refused.
    for (const char* bad : {"Sun, 00 Nov 1994 08:49:37 GMT", "Sun, 06 Nov 1994 8-49", "Sun, 06 Nov 1994 08:49:37"}) {
        CHTTPDate date;
        std::string text(bad);
        EXPECT_LT(date.Decode(text.data(), static_cast<int>(text.size())), 0) << bad;
    }
}

TEST(HeaderTest, AcceptContentTypeAndServer)
{
    CHTTPAccept accept;
    ASSERT_GE(DecodeHeader(accept, "application/sdp;level=2"), 0);
    EXPECT_EQ(accept.m_strType, "application");
    EXPECT_EQ(accept.m_strSubtype, "sdp");
    EXPECT_STREQ(accept.GetParam("level"), "2");

    CHTTPContentType type;
    // The blank after the semicolon is dropped but the quotes stay, unlike those around mode in
    // Transport.
    ASSERT_GE(DecodeHeader(type, "application/sdp; charset=\"utf-8\""), 0);
    EXPECT_EQ(type.Encode(), "Content-Type: application/sdp;charset=\"utf-8\"");
    EXPECT_LT(DecodeHeader(type, "application"), 0);

    CHTTPServer server;
    // The value splits into a product and a comment. Inner parentheses belong to the comment,
    // whose text is stored without the outer pair; Encode puts that pair back.
    ASSERT_GE(DecodeHeader(server, "Streamer/1.2 (Linux (x86))"), 0);
    ASSERT_EQ(server.m_listValues.size(), 2u);
    EXPECT_EQ(server.m_listValues[1].m_strText, "Linux (x86)");
    EXPECT_EQ(server.Encode(), "Server: Streamer/1.2 (Linux (x86))");
    EXPECT_LT(DecodeHeader(server, "Streamer (unbalanced"), 0);
}

TEST(HeaderTest, QuotedStrings)
{
    std::string value;
    // The result counts the characters used, both quotes included: six here. The backslash of the
    // escape stays in the value.
    EXPECT_EQ(CHTTPHeader::DecodeQuotedString("\"a\\\"b\"", 6, value), 6);
    EXPECT_EQ(value, "a\\\"b");
    // The three refusals are a missing closing quote, a control character inside the quotes and a
    // missing opening quote.
    EXPECT_LT(CHTTPHeader::DecodeQuotedString("\"abc", 4, value), 0);
    EXPECT_LT(CHTTPHeader::DecodeQuotedString("\"a\x01\"", 4, value), 0);
    EXPECT_LT(CHTTPHeader::DecodeQuotedString("abc", 3, value), 0);
}
