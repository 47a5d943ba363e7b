/*
 * Checks Digest authentication in layers: the hash functions, the decoding of challenge headers,
 * the encoding of the answer, and the authenticator that joins them. In the authenticator tests a
 * challenge text is decoded, handed to SetChallenge, and Authorize then fills a CHTTPAuthorization
 * for one method and URI. The expected response is worked out again with CalcDigestHA1 and
 * CalcDigestResponse. Where a cnonce is involved, it is read back from the answer first, because
 * the test cannot know it beforehand.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "CDigestAuthenticator.h"
#include "CHTTPAuthorization.h"
#include "CHTTPProxyAuthenticate.h"
#include "CHTTPWWWAuthenticate.h"
#include "Digest.h"
#include "TextHelpers.h"

using namespace rtsp;
using rtsp_test::DecodeHeader;

namespace {
// A missing parameter reads as an empty string, so the result can go straight into a string
// comparison or a std::string. Missing and empty therefore look the same to the tests.
const char* Param(const CHTTPAuthorization& a, const char* name)
{
    const char* v = a.GetParam(name);
    return v ? v : "";
}
}  // namespace

TEST(DigestTest, Rfc2617Section35Example)
{
    HASHHEX ha1, response;
    // With plain md5 the key is MD5(user:realm:password); the nonce and cnonce passed here do not
    // enter it, as they would with md5-sess.
    CalcDigestHA1("md5", "Mufasa", "testrealm@host.com", "Circle Of Life", "dcd98b7102dd2f0e8b11d0f600bfb0c093",
                  "0a4f113b", ha1);
    EXPECT_STREQ(ha1, "939e7578ed9e3c518a452acee763bce9");
    // With qop auth the entity digest is not part of the hash, so its content does not matter for
    // this response.
    HASHHEX entity = "";
    CalcDigestResponse(ha1, "dcd98b7102dd2f0e8b11d0f600bfb0c093", "00000001", "0a4f113b", "auth", "GET",
                       "/dir/index.html", entity, response);
    EXPECT_STREQ(response, "6629fae49393a05397450978507c4ef1");

    // Without qop the RFC 2069 form MD5(HA1:nonce:HA2); auth-int hashes the entity digest in.
    HASHHEX plain, authInt;
    // A HASHHEX holds 32 hex digits and the terminator, which this literal fills exactly.
    HASHHEX zeros = "00000000000000000000000000000000";
    CalcDigestResponse(ha1, "n", "", "", "", "GET", "/x", zeros, plain);
    // The hashed strings differ in shape: HA1:n:HA2 for the call above,
    // HA1:n:00000001:c:auth-int:HA2 here, where HA2 also covers the entity digest.
    CalcDigestResponse(ha1, "n", "00000001", "c", "auth-int", "GET", "/x", zeros, authInt);
    EXPECT_STRNE(plain, authInt);
    EXPECT_EQ(strlen(plain), 32u);
}

TEST(DigestTest, ChallengeDecoding)
{
    CHTTPWWWAuthenticate www;
    ASSERT_GE(DecodeHeader(www, "Digest realm=\"cams\", nonce=\"abc123\", algorithm=MD5, qop=\"auth\""), 0);
    EXPECT_EQ(www.m_strScheme, "Digest");
    EXPECT_EQ(www.m_strRealm, "cams");
    EXPECT_EQ(www.m_strNonce, "abc123");
    EXPECT_EQ(www.m_strAlgorithm, "MD5");
    EXPECT_EQ(www.m_strQop, "auth");
    // Encode writes the parameters in its own order and quotes them all: qop moves ahead of nonce,
    // and the algorithm that came as a bare MD5 goes out quoted.
    EXPECT_EQ(www.Encode(), "WWW-Authenticate: Digest realm=\"cams\",qop=\"auth\",nonce=\"abc123\",algorithm=\"MD5\"");

    CHTTPProxyAuthenticate proxy;
    // The same three parameters decode in the WWW-Authenticate class above, but here the algorithm
    // makes decoding fail. The unknown x-extra below is accepted and its name kept.
    EXPECT_LT(DecodeHeader(proxy, "Digest realm=\"cams\", nonce=\"abc123\", algorithm=MD5"), 0);
    ASSERT_GE(DecodeHeader(proxy, "Digest realm=\"cams\", nonce=\"n\", x-extra=\"1\""), 0);
    EXPECT_EQ(proxy.m_strExtraName, "x-extra");

    // Parameter names are matched by case, so Realm is accepted without filling m_strRealm. The
    // object still held cams from the first decode, so the empty value also shows that decoding
    // clears old fields.
    ASSERT_GE(DecodeHeader(www, "Digest Realm=\"cams\", nonce=\"n\""), 0);
    EXPECT_EQ(www.m_strRealm, "");
    // Three ways to be incomplete: a quote that never closes, a name without a value, and a scheme
    // without parameters.
    for (const char* bad : {"Digest realm=\"unterminated", "Digest realm", "Digest"}) {
        std::string text(bad);
        EXPECT_LT(www.Decode(text.data(), static_cast<int>(text.size())), 0) << bad;
    }
}

TEST(DigestTest, AuthorizationEncoding)
{
    CHTTPAuthorization a;
    // The last argument chooses quoting: true gives username="u", false gives nc=00000001.
    a.AddParam("username", "u", true);
    // A parameter with an empty value is left out of the encoded line altogether.
    a.AddParam("empty", "", true);
    a.AddParam("nonce", "n", true);
    a.AddParam("nc", "00000001", false);
    EXPECT_EQ(a.Encode(), "Authorization: Digest username=\"u\",nonce=\"n\",nc=00000001");

    CHTTPAuthorization decoded;
    ASSERT_GE(DecodeHeader(decoded, "Digest username=\"u\", nonce=\"n\""), 0);
    ASSERT_EQ(decoded.m_listParams.size(), 2u);
    EXPECT_EQ(decoded.Encode(), "Authorization: Digest username=\"u\",nonce=\"n\"");
}

TEST(DigestTest, AuthenticatorAnswersEveryLaterRequestWithQop)
{
    CHTTPWWWAuthenticate challenge;
    // The server offers two kinds of qop in one list; the answers below must pick auth alone, not
    // echo the list.
    ASSERT_GE(DecodeHeader(challenge, "Digest realm=\"cams\", nonce=\"4b2a\", qop=\"auth,auth-int\", opaque=\"op\""), 0);
    CDigestAuthenticator auth;
    auth.SetCredentials("admin", "s3cret");
    ASSERT_EQ(auth.SetChallenge(challenge), 0);

    // The nc column is the count expected for each request under one nonce: it rises by one per
    // answer, as eight hex digits.
    struct Request {
        const char* method;
        const char* uri;
        const char* nc;
    } requests[] = {{"DESCRIBE", "rtsp://cam/live", "00000001"},
                    {"SETUP", "rtsp://cam/live/trackID=0", "00000002"},
                    {"PLAY", "rtsp://cam/live", "00000003"}};
    std::string cnonce;
    for (const Request& r : requests) {
        CHTTPAuthorization a;
        ASSERT_EQ(auth.Authorize(r.method, r.uri, a), 0);
        EXPECT_STREQ(Param(a, "qop"), "auth");
        EXPECT_STREQ(Param(a, "nc"), r.nc);
        EXPECT_STREQ(Param(a, "uri"), r.uri);
        EXPECT_STREQ(Param(a, "opaque"), "op");
        // The first pass stores the cnonce and the later ones compare with it, so it has to stay
        // the same while nc rises.
        if (cnonce.empty()) cnonce = Param(a, "cnonce");
        EXPECT_EQ(cnonce, Param(a, "cnonce"));
        EXPECT_FALSE(cnonce.empty());

        HASHHEX ha1, expected, zeros = "00000000000000000000000000000000";
        CalcDigestHA1("md5", "admin", "cams", "s3cret", "4b2a", "", ha1);
        // Method, URI and nc all enter the hash, so an answer reused from an earlier request would
        // fail here.
        CalcDigestResponse(ha1, "4b2a", r.nc, cnonce.c_str(), "auth", r.method, r.uri, zeros, expected);
        EXPECT_STREQ(Param(a, "response"), expected);
        std::string line = a.Encode();
        EXPECT_EQ(line.find("s3cret"), std::string::npos);
        // Searching backwards from position 0 can match only at the start of the line, so this
        // tests the prefix.
        EXPECT_EQ(line.rfind("Authorization: Digest username=\"admin\",", 0), 0u) << line;
    }
}

TEST(DigestTest, AuthenticatorForms)
{
    CDigestAuthenticator auth;
    auth.SetCredentials("admin", "pw");
    CHTTPAuthorization a;
    EXPECT_EQ(auth.Authorize("DESCRIBE", "rtsp://cam/live", a), -1);  // no challenge yet

    // Without qop: the RFC 2069 form, parameters in the order servers expect.
    CHTTPWWWAuthenticate plain;
    ASSERT_GE(DecodeHeader(plain, "Digest realm=\"r\", nonce=\"n\""), 0);
    ASSERT_EQ(auth.SetChallenge(plain), 0);
    ASSERT_EQ(auth.Authorize("DESCRIBE", "rtsp://cam/live", a), 0);
    HASHHEX ha1, expected, zeros = "00000000000000000000000000000000";
    CalcDigestHA1("md5", "admin", "r", "pw", "n", "", ha1);
    CalcDigestResponse(ha1, "n", "", "", "", "DESCRIBE", "rtsp://cam/live", zeros, expected);
    // The whole line is compared, so this also shows that no qop, nc, cnonce or algorithm is sent
    // when the challenge had none.
    EXPECT_EQ(a.Encode(), std::string("Authorization: Digest username=\"admin\",nonce=\"n\",realm=\"r\",response=\"")
                              + expected + "\",uri=\"rtsp://cam/live\"");

    // md5-sess: the session key takes the nonce and the cnonce.
    CHTTPWWWAuthenticate sess;
    ASSERT_GE(DecodeHeader(sess, "Digest realm=\"r\", nonce=\"n\", algorithm=MD5-sess, qop=\"auth\""), 0);
    ASSERT_EQ(auth.SetChallenge(sess), 0);
    ASSERT_EQ(auth.Authorize("PLAY", "rtsp://cam/live", a), 0);
    std::string cnonce = Param(a, "cnonce");
    CalcDigestHA1("MD5-sess", "admin", "r", "pw", "n", cnonce.c_str(), ha1);
    // The count is 00000001 although the plain challenge before had the same nonce: that earlier
    // answer carried no nc.
    CalcDigestResponse(ha1, "n", "00000001", cnonce.c_str(), "auth", "PLAY", "rtsp://cam/live", zeros, expected);
    EXPECT_STREQ(Param(a, "response"), expected);
    EXPECT_STREQ(Param(a, "algorithm"), "MD5-sess");

    // A Basic challenge is never answered: it would send the password in the clear.
    CHTTPWWWAuthenticate basic;
    ASSERT_GE(DecodeHeader(basic, "Basic realm=\"r\""), 0);
    EXPECT_EQ(auth.SetChallenge(basic), -1);
    // The md5-sess challenge was in force until now. Refusing the new one drops it too, so the
    // next Authorize fails instead of answering with old data.
    EXPECT_FALSE(auth.HasChallenge());
    EXPECT_EQ(auth.Authorize("PLAY", "rtsp://cam/live", a), -1);
}

TEST(DigestTest, ChallengesAsRealServersWriteThem)
{
    // A quoted pair in the realm and empty list items are read.
    CHTTPWWWAuthenticate c;
    // On the wire the realm is "Cam \"A\\B\"", which decodes to Cam "A\B" with the backslashes of
    // the quoted pairs removed.
    ASSERT_GE(DecodeHeader(c, "Digest realm=\"Cam \\\"A\\\\B\\\"\",, nonce=\"n1\" , ,qop=\"auth\""), 0);
    EXPECT_EQ(c.m_strRealm, "Cam \"A\\B\"");
    EXPECT_EQ(c.m_strNonce, "n1");
    EXPECT_EQ(c.m_strQop, "auth");
    EXPECT_EQ(c.Encode(), "WWW-Authenticate: Digest realm=\"Cam \\\"A\\\\B\\\"\",qop=\"auth\",nonce=\"n1\"");

    // The realm is hashed as the server meant it and sent back escaped.
    CDigestAuthenticator auth;
    auth.SetCredentials("u", "p");
    ASSERT_EQ(auth.SetChallenge(c), 0);
    CHTTPAuthorization a;
    ASSERT_EQ(auth.Authorize("DESCRIBE", "rtsp://cam/s", a), 0);
    HASHHEX ha1, expected, zeros = "00000000000000000000000000000000";
    // HA1 takes the decoded realm; hashing the escaped form would give another response than the
    // server's.
    CalcDigestHA1("md5", "u", "Cam \"A\\B\"", "p", "n1", Param(a, "cnonce"), ha1);
    CalcDigestResponse(ha1, "n1", "00000001", Param(a, "cnonce"), "auth", "DESCRIBE", "rtsp://cam/s", zeros, expected);
    EXPECT_STREQ(Param(a, "response"), expected);
    EXPECT_NE(a.Encode().find("realm=\"Cam \\\"A\\\\B\\\"\""), std::string::npos) << a.Encode();
}

TEST(DigestTest, RepeatedNonceKeepsCountingAndSessionSendsItsCnonce)
{
    CDigestAuthenticator auth;
    auth.SetCredentials("u", "p");
    CHTTPWWWAuthenticate c;
    ASSERT_GE(DecodeHeader(c, "Digest realm=\"r\", nonce=\"n\", qop=\"auth\""), 0);
    CHTTPAuthorization a;
    ASSERT_EQ(auth.SetChallenge(c), 0);
    auth.Authorize("DESCRIBE", "rtsp://cam/s", a);
    auth.Authorize("SETUP", "rtsp://cam/s/t0", a);
    std::string cnonce = Param(a, "cnonce");
    ASSERT_EQ(auth.SetChallenge(c), 0);  // the server asks again with the same nonce
    auth.Authorize("SETUP", "rtsp://cam/s/t0", a);
    // Two answers went out before the challenge was repeated, so this third one has to carry
    // 00000003 and the old cnonce.
    EXPECT_STREQ(Param(a, "nc"), "00000003");
    EXPECT_EQ(Param(a, "cnonce"), cnonce);
    CHTTPWWWAuthenticate fresh;
    ASSERT_GE(DecodeHeader(fresh, "Digest realm=\"r\", nonce=\"m\", qop=\"auth\""), 0);
    ASSERT_EQ(auth.SetChallenge(fresh), 0);
    auth.Authorize("SETUP", "rtsp://cam/s/t0", a);
    // A new nonce starts the count again at one.
    EXPECT_STREQ(Param(a, "nc"), "00000001");

    // md5-sess without qop: the cnonce hashed into HA1 goes with the answer.
    CHTTPWWWAuthenticate sess;
    ASSERT_GE(DecodeHeader(sess, "Digest realm=\"r\", nonce=\"n\", algorithm=MD5-sess"), 0);
    ASSERT_EQ(auth.SetChallenge(sess), 0);
    ASSERT_EQ(auth.Authorize("PLAY", "rtsp://cam/s", a), 0);
    // The server needs this cnonce to compute the same HA1, so it must be present even though the
    // challenge offered no qop.
    std::string sent = Param(a, "cnonce");
    ASSERT_FALSE(sent.empty());
    EXPECT_STREQ(Param(a, "qop"), "");
    HASHHEX ha1, expected, zeros = "00000000000000000000000000000000";
    CalcDigestHA1("MD5-sess", "u", "r", "p", "n", sent.c_str(), ha1);
    // Only HA1 depends on the cnonce here; the response itself keeps the form without qop, hence
    // the empty nc, cnonce and qop.
    CalcDigestResponse(ha1, "n", "", "", "", "PLAY", "rtsp://cam/s", zeros, expected);
    EXPECT_STREQ(Param(a, "response"), expected);
}
