/*
 * Checks that whole RTSP messages decode into typed headers, encode back to text and fail with the
 * expected codes. A successful decode returns the number of bytes it used, so many tests compare
 * that count with the text's length; a failed one returns a negative number and leaves its reason
 * in m_nError. Headers that may repeat are kept in lists, the others behind single pointers that
 * are null when absent. The last tests carry decoded 401 challenges on to the digest authenticator
 * and check that a URL cannot add lines to a request.
 */
#include <gtest/gtest.h>

#include <string>

#include "CRTSPMessage.h"
#include "CDigestAuthenticator.h"
#include "RTSPDefs.h"
#include "TextHelpers.h"

using namespace rtsp;
using rtsp_test::DecodeText;

TEST(MessageTest, ResponseWithTypedHeaders)
{
    // The input strays from the normal form on purpose: a lower-case cseq, a blank before a colon,
    // and two values joined by a comma in both Transport and RTP-Info.
    std::string text =
        "RTSP/1.0 200 OK\r\n"
        "cseq: 3\r\n"
        "Session: 47112344;timeout=60\r\n"
        "Transport: RTP/AVP/TCP;unicast;interleaved=0-1, RTP/AVP;unicast;client_port=4588-4589\r\n"
        "RTP-Info: url=rtsp://h/s/trackID=1;seq=9810092;rtptime=3450012, url=rtsp://h/s/trackID=2;seq=1\r\n"
        "X-Vendor : thing\r\n"
        "\r\n";
    CRTSPMessage m;
    ASSERT_EQ(DecodeText(m, text), static_cast<int>(text.size()));
    ASSERT_TRUE(m.m_pStatusLine);
    EXPECT_EQ(m.m_pStatusLine->m_nCode, 200);
    EXPECT_EQ(m.m_pStatusLine->m_strReason, "OK");
    ASSERT_TRUE(m.m_pCSeq);
    EXPECT_EQ(m.m_pCSeq->m_nSeq, 3);
    EXPECT_STREQ(m.m_pSession->GetParam("timeout"), "60");
    // One Transport line with a comma gives two entries, in the order sent.
    ASSERT_EQ(m.m_listTransport.size(), 2u);
    EXPECT_EQ(m.m_listTransport[1]->m_clientPort.first, 4588);
    ASSERT_EQ(m.m_listRTPInfo.size(), 2u);
    EXPECT_EQ(m.m_listRTPInfo[1]->m_strURL, "rtsp://h/s/trackID=2");
    ASSERT_EQ(m.m_listUnknown.size(), 1u);
    EXPECT_EQ(m.m_listUnknown[0]->Encode(), "X-Vendor: thing");
    // Typed headers come back under their usual spelling, and list entries are joined by a comma
    // without a blank.
    EXPECT_EQ(m.Encode(),
              "RTSP/1.0 200 OK\r\n"
              "CSeq: 3\r\n"
              "Session: 47112344;timeout=60\r\n"
              "Transport: RTP/AVP/TCP;unicast;interleaved=0-1,RTP/AVP;unicast;client_port=4588-4589\r\n"
              "RTP-Info: url=rtsp://h/s/trackID=1;seq=9810092;rtptime=3450012,url=rtsp://h/s/trackID=2;seq=1\r\n"
              "X-Vendor: thing\r\n"
              "\r\n");
}

TEST(MessageTest, BodyIsTakenOnlyWhenComplete)
{
    std::string head = "RTSP/1.0 200 OK\r\nCSeq: 2\r\nContent-Length: 10\r\n\r\n";
    CRTSPMessage m;
    EXPECT_EQ(DecodeText(m, head + "0123456789"), static_cast<int>(head.size()) + 10);
    ASSERT_TRUE(m.m_pContent);
    EXPECT_EQ(m.m_pContent->GetText(), "0123456789");
    // Only four of the ten body bytes are there. The decode still succeeds, but it counts the
    // header block alone and leaves the content null, so the body of the previous decode is gone
    // too.
    EXPECT_EQ(DecodeText(m, head + "0123"), static_cast<int>(head.size()));
    EXPECT_FALSE(m.m_pContent);

    // Lengths that are absurd or negative never take a body.
    std::string huge = "RTSP/1.0 200 OK\r\nContent-Length: 99999999999999999999\r\n\r\nabc";
    // The length has twenty digits, more than a signed 64-bit number can hold. The headers are
    // accepted and the three bytes after them stay uncounted.
    EXPECT_EQ(DecodeText(m, huge), static_cast<int>(huge.size()) - 3);
    EXPECT_FALSE(m.m_pContent);
    // A negative length fails the whole message instead of being ignored.
    EXPECT_LT(DecodeText(m, "RTSP/1.0 200 OK\r\nContent-Length: -5\r\n\r\n"), 0);
}

TEST(MessageTest, RequestEncodingAndMethods)
{
    CRTSPMessage m;
    CRTSPRequestLine* line = m.RequestLine();
    line->SetMethod(rtsp_SETUP);
    ASSERT_GT(line->m_uri.Decode("rtsp://admin:pw@10.0.0.5/live/trackID=0", 40), 0);
    m.CSeq()->m_nSeq = 4;
    auto transport = std::make_unique<CRTSPTransport>();
    transport->m_strProtocol = "RTP";
    transport->m_strProfile = "AVP";
    transport->m_strLowerTransport = "TCP";
    transport->m_bUnicast = true;
    transport->m_nInterleavedFirst = 0;
    transport->m_nInterleavedSecond = 1;
    m.m_listTransport.push_back(std::move(transport));
    // The request line never carries user information.
    EXPECT_EQ(m.Encode(),
              "SETUP rtsp://10.0.0.5/live/trackID=0 RTSP/1.0\r\n"
              "CSeq: 4\r\n"
              "Transport: RTP/AVP/TCP;unicast;interleaved=0-1\r\n"
              "\r\n");

    EXPECT_EQ(MethodFromName("GET_PARAMETER"), rtsp_GET_PARAMETER);
    // Method names are case-sensitive, and a null name gives the unknown method.
    EXPECT_EQ(MethodFromName("get_parameter"), rtsp_UNKNOWN);
    EXPECT_EQ(MethodFromName(nullptr), rtsp_UNKNOWN);
    EXPECT_STREQ(MethodName(42), "UNKNOWN");
    // A request with an unknown method still decodes. Its name is kept as it came, so encoding
    // writes it back instead of "UNKNOWN".
    ASSERT_GT(DecodeText(m, "get_parameter rtsp://h/s RTSP/1.0\r\nCSeq: 1\r\n\r\n"), 0);
    EXPECT_EQ(m.m_pRequestLine->m_eMethod, rtsp_UNKNOWN);
    // Calling rfind from position 0 tests for a prefix: the result is 0 only if the text starts
    // with this line.
    EXPECT_EQ(m.Encode().rfind("get_parameter rtsp://h/s RTSP/1.0\r\n", 0), 0u);
}

TEST(MessageTest, BodyLengthFollowsText)
{
    CRTSPMessage m;
    m.StatusLine()->m_nCode = 200;
    // A null version gives the default, RTSP/1.0.
    m.StatusLine()->SetVersion(nullptr);
    m.ContentLength()->m_nLength = 99;  // never written by itself
    EXPECT_EQ(m.Encode(), "RTSP/1.0 200\r\n\r\n");
    // The text ends at its first zero byte, so two of the five bytes are written. Content-Length
    // follows that count and not the 99 set above.
    m.Content()->SetContent("ab\0cd", 5);
    EXPECT_EQ(m.Encode(), "RTSP/1.0 200\r\nContent-Length: 2\r\n\r\nab");
}

TEST(MessageTest, CreateResponse)
{
    CRTSPMessage request;
    ASSERT_GT(DecodeText(request, "OPTIONS * RTSP/1.0\r\nCSeq: 5\r\n\r\n"), 0);
    // The response takes its CSeq from the request, and the phrase is looked up from the code.
    auto response = CRTSPMessage::CreateResponse(request, 454);
    EXPECT_EQ(response->Encode(), "RTSP/1.0 454 Session Not Found\r\nCSeq: 5\r\n\r\n");
    // A code without a known phrase ends the status line right after the number, with no blank. A
    // phrase given by the caller is used as it stands.
    EXPECT_EQ(CRTSPMessage::CreateResponse(request, 299)->Encode(), "RTSP/1.0 299\r\nCSeq: 5\r\n\r\n");
    EXPECT_EQ(CRTSPMessage::CreateResponse(request, 200, "Fine")->Encode(), "RTSP/1.0 200 Fine\r\nCSeq: 5\r\n\r\n");
    EXPECT_STREQ(CRTSPMessage::ReasonPhrase(606), "Not Acceptable");
}

TEST(MessageTest, FailuresAndWarnings)
{
    // A positive result can still come with an error code: a bad Content-Type or Accept is noted
    // and the message kept, while a bad Transport rejects it. A lower-case "rtsp/1.0" is taken for
    // a request line, but HTTP and ICY replies get a code of their own.
    struct Case {
        const char* text;
        int result;  // 0: any positive count
        int error;
    } cases[] = {
        {"rtsp/1.0 200 OK\r\nCSeq: 1\r\n\r\n", -1, MSG_ERR_REQUEST_LINE},
        {"HTTP/1.1 400 Bad Request\r\nCSeq: 1\r\n\r\n", -1, MSG_ERR_FOREIGN_STATUS_LINE},
        {"ICY/2 200 OK\r\n\r\n", -1, MSG_ERR_FOREIGN_STATUS_LINE},
        {"RTSP/1.0 200 OK\r\n\r\n", -1, MSG_ERR_NO_COLON},
        {"RTSP/1.0 200 OK\r\nCSeq 1\r\n\r\n", -1, MSG_ERR_NO_COLON},
        {"RTSP/1.0 200 OK\r\nCSeq: 1\r\n", -1, MSG_ERR_INCOMPLETE},
        {"RTSP/1.0 200 OK\r\n", -1, MSG_ERR_NO_HEADERS},
        {"RTSP/1.0 200 OK\n", -1, MSG_ERR_STATUS_LINE},
        {"RTSP/1.0 200 OK\r\nCSe", -1, MSG_ERR_NAME_END},
        {"RTSP/1.0 200 OK\r\nCSeq: 1 x\r\n\r\n", -1, MSG_ERR_LINE_END},
        {"RTSP/1.0 200 OK\r\nContent-Type: application\r\nCSeq: 1\r\n\r\n", 0, MSG_ERR_CONTENT_TYPE},
        {"RTSP/1.0 200 OK\r\nAccept: application/sdp;x=\"y\r\nCSeq: 1\r\n\r\n", 0, MSG_ERR_ACCEPT},
        {"RTSP/1.0 200 OK\r\nRange: smpte=10:07:00-\r\n\r\n", -1, MSG_ERR_LINE_END},
        {"RTSP/1.0 200 OK\r\nSession: 12\r\nTransport: RTP\r\n\r\n", -1, MSG_ERR_TRANSPORT},
        {"DESCRIBE rtsp://h:70000/s RTSP/1.0\r\nCSeq: 1\r\n\r\n", -1, MSG_ERR_REQUEST_LINE},
        {"RTSP/1.0 200\r\nCSeq: 1\r\n\r\n", 0, MSG_OK},
    };
    for (const Case& c : cases) {
        // A new message for each case keeps an error code from reaching the next one.
        CRTSPMessage m;
        int r = DecodeText(m, c.text);
        if (c.result == 0) EXPECT_GT(r, 0) << c.text;
        else EXPECT_EQ(r, c.result) << c.text;
        EXPECT_EQ(m.m_nError, c.error) << c.text;
    }
    CRTSPMessage m;
    // The last CSeq wins when the header is repeated, and a status line without a phrase leaves
    // the reason empty.
    ASSERT_GT(DecodeText(m, "RTSP/1.0 200\r\nCSeq: 1\r\nCSeq: 7\r\n\r\n"), 0);
    EXPECT_EQ(m.m_pCSeq->m_nSeq, 7);
    EXPECT_EQ(m.m_pStatusLine->m_strReason, "");
}

TEST(MessageTest, CodesHaveTexts)
{
    // The numbers themselves are pinned here, so renumbering the codes fails this test.
    EXPECT_EQ(MSG_ERR_NO_COLON, 403);
    EXPECT_EQ(MSG_ERR_WWW_AUTHENTICATE, 77);
    EXPECT_STREQ(MessageErrorText(MSG_ERR_NO_COLON), "header name not followed by a colon");
    EXPECT_STREQ(MessageErrorText(MSG_ERR_INCOMPLETE), "header block without its blank line");
    // Numbers without a meaning get a fixed text, so callers can print the result without a null
    // check.
    EXPECT_STREQ(MessageErrorText(10), "unknown code");
    EXPECT_STREQ(PacketResultText(PACKET_WRONG_PAYLOAD_TYPE), "wrong payload type");
    EXPECT_STREQ(PacketResultText(-3), "unknown result");

    CRTSPMessage m;
    EXPECT_LT(DecodeText(m, "RTSP/1.0 200 OK\r\nSession: 12\r\nTransport: RTP\r\n\r\n"), 0);
    EXPECT_STREQ(MessageErrorText(m.m_nError), "bad Transport");
}

TEST(MessageTest, EveryChallengeOfA401IsKept)
{
    // The challenges come on separate lines in both orders, joined on one line, and with stray
    // commas at the end. Commas also separate the parameters of one challenge, so a comma alone
    // does not start a new one.
    for (const char* headers : {
             "WWW-Authenticate: Basic realm=\"cam\"\r\nWWW-Authenticate: Digest realm=\"cam\", nonce=\"abc\"\r\n",
             "WWW-Authenticate: Digest realm=\"cam\", nonce=\"abc\"\r\nWWW-Authenticate: Basic realm=\"cam\"\r\n",
             "WWW-Authenticate: Basic realm=\"cam\", Digest realm=\"cam\",nonce=\"abc\"\r\n",
             "WWW-Authenticate: Negotiate\r\nWWW-Authenticate: Digest realm=\"cam\", nonce=\"abc\",,\r\n",
         }) {
        std::string text = std::string("RTSP/1.0 401 Unauthorized\r\nCSeq: 2\r\n") + headers + "\r\n";
        CRTSPMessage m;
        ASSERT_EQ(DecodeText(m, text), static_cast<int>(text.size())) << headers << MessageErrorText(m.m_nError);
        ASSERT_EQ(m.m_listWWWAuthenticate.size(), 2u) << headers;
        CDigestAuthenticator auth;
        auth.SetCredentials("u", "p");
        ASSERT_EQ(auth.SetChallenges(m.m_listWWWAuthenticate), 0) << headers;
        CHTTPAuthorization a;
        ASSERT_EQ(auth.Authorize("DESCRIBE", "rtsp://cam/s", a), 0);
        // The nonce appears only in the Digest challenge, so finding it here shows that Digest was
        // chosen wherever it stood in the list.
        EXPECT_STREQ(a.GetParam("nonce"), "abc") << headers;
    }
}

TEST(MessageTest, SecondAuthorizationReplacesTheFirst)
{
    std::string text =
        "DESCRIBE rtsp://cam/s RTSP/1.0\r\nCSeq: 2\r\n"
        "Authorization: Digest username=\"a\", nonce=\"1\"\r\n"
        "Authorization: Digest username=\"b\"\r\n\r\n";
    CRTSPMessage m;
    ASSERT_EQ(DecodeText(m, text), static_cast<int>(text.size()));
    ASSERT_TRUE(m.m_pAuthorization);
    // One parameter left means the second header replaced the first as a whole. Merging them would
    // have kept the nonce of the first.
    EXPECT_EQ(m.m_pAuthorization->m_listParams.size(), 1u);
    EXPECT_STREQ(m.m_pAuthorization->GetParam("username"), "b");
}

TEST(MessageTest, RequestLineCarriesNoBlankOrLineEnd)
{
    CRTSPMessage m;
    CRTSPRequestLine* line = m.RequestLine();
    EXPECT_TRUE(line->SetMethod(rtsp_DESCRIBE));
    // A number outside the known methods is refused, and the method set before stays in place.
    EXPECT_FALSE(line->SetMethod(rtsp_MAX_METHODS));
    EXPECT_FALSE(line->SetMethod(-1));
    EXPECT_EQ(line->m_eMethod, rtsp_DESCRIBE);
    // Written out raw, the escaped %0D%0A would end the request line and turn the rest into a
    // header. The encoded line must carry it as an escape again, here in lower-case hex.
    const std::string url = "rtsp://h/my%20stream%0D%0AX-Injected:%201";
    ASSERT_GT(line->m_uri.Decode(url.data(), static_cast<int>(url.size())), 0);
    m.CSeq()->m_nSeq = 1;
    EXPECT_EQ(m.Encode(), "DESCRIBE rtsp://h/my%20stream%0d%0aX-Injected:%201 RTSP/1.0\r\nCSeq: 1\r\n\r\n");
    CRTSPMessage back;
    std::string encoded = m.Encode();
    // Decoding the result again must use all of it and find no unknown header, which X-Injected
    // would be if the line had split.
    ASSERT_EQ(DecodeText(back, encoded), static_cast<int>(encoded.size()));
    EXPECT_TRUE(back.m_listUnknown.empty());
}
