/*
 * Answers HTTP Digest challenges for one user. SetChallenge or SetChallenges stores the server's
 * realm, nonce and options, and Authorize then computes the response for one method and URI and
 * fills in the header. Credentials are read only in Authorize, so they may be set before or after
 * the challenge. The nonce count and cnonce live as long as the nonce, so each Authorize with qop
 * changes state and its result belongs to a single request.
 */
#include "CDigestAuthenticator.h"

#include <strings.h>

#include <cstdio>
#include <cstring>
#include <random>

#include "CHTTPAuthorization.h"
#include "CHTTPWWWAuthenticate.h"
#include "Digest.h"

namespace rtsp {

namespace digest_auth_detail {
// True when the comma-separated qop list holds the given option.
bool QopOffers(const std::string& list, const char* option)
{
    // Walks the list by commas and compares whole trimmed items: in "auth-int, auth" the first
    // item has 8 characters, not 4, and only the second matches "auth". An empty list is looked at
    // once and gives false.
    size_t start = 0;
    while (start <= list.size()) {
        size_t end = list.find(',', start);
        if (end == std::string::npos) end = list.size();
        size_t a = start, b = end;
        while (a < b && (list[a] == ' ' || list[a] == '\t')) ++a;
        while (b > a && (list[b - 1] == ' ' || list[b - 1] == '\t')) --b;
        if (b - a == strlen(option) && strncasecmp(list.data() + a, option, b - a) == 0) return true;
        start = end + 1;
    }
    return false;
}

std::string NewCnonce()
{
    std::random_device device;
    // Two 32-bit values of 8 hex digits each, plus the NUL.
    char buf[17];
    snprintf(buf, sizeof(buf), "%08x%08x", device(), device());
    return buf;
}

void Wipe(std::string& secret)
{
    // Writing through volatile keeps the compiler from dropping stores to a string that is about
    // to be emptied.
    for (char& c : secret) *static_cast<volatile char*>(&c) = 0;
    secret.clear();
}
}  // namespace digest_auth_detail

CDigestAuthenticator::~CDigestAuthenticator() { digest_auth_detail::Wipe(m_strPassword); }

void CDigestAuthenticator::SetCredentials(const std::string& user, const std::string& password)
{
    m_strUser = user;
    // Wiped before the assignment, which could move to a new buffer or leave the tail of a longer
    // password behind.
    digest_auth_detail::Wipe(m_strPassword);
    m_strPassword = password;
}

void CDigestAuthenticator::Clear()
{
    // Forgets the challenge but keeps user and password, so a new challenge can be answered
    // without setting them again.
    m_bChallenge = false;
    m_strRealm.clear();
    m_strNonce.clear();
    m_strOpaque.clear();
    m_strAlgorithm.clear();
    m_bQopAuth = false;
    m_strCnonce.clear();
    m_nNonceCount = 0;
}

int CDigestAuthenticator::SetChallenge(const CHTTPWWWAuthenticate& challenge)
{
    // A repeated nonce keeps its count and cnonce, so no nc value is sent twice.
    bool sameNonce = m_bChallenge && m_strNonce == challenge.m_strNonce && m_strRealm == challenge.m_strRealm;
    // Saved now because Clear() resets both.
    uint32_t count = m_nNonceCount;
    std::string cnonce = m_strCnonce;
    Clear();
    // Checked after Clear(), so a challenge of another scheme also removes the old one and
    // Authorize fails until a Digest challenge arrives.
    if (strcasecmp(challenge.m_strScheme.c_str(), "Digest") != 0) return -1;
    m_bChallenge = true;
    m_strRealm = challenge.m_strRealm;
    m_strNonce = challenge.m_strNonce;
    m_strOpaque = challenge.m_strOpaque;
    m_strAlgorithm = challenge.m_strAlgorithm;
    m_bQopAuth = digest_auth_detail::QopOffers(challenge.m_strQop, "auth");
    if (sameNonce) {
        m_nNonceCount = count;
        m_strCnonce = cnonce;
    }
    // Made only when none was carried over. md5-sess needs it even without qop, since it goes into
    // HA1.
    if ((m_bQopAuth || IsSession()) && m_strCnonce.empty()) m_strCnonce = digest_auth_detail::NewCnonce();
    return 0;
}

int CDigestAuthenticator::SetChallenges(const std::vector<std::unique_ptr<CHTTPWWWAuthenticate>>& challenges)
{
    // The first Digest entry wins and other schemes, such as Basic, are skipped. Without one, the
    // old challenge is dropped.
    for (const auto& challenge : challenges)
        if (strcasecmp(challenge->m_strScheme.c_str(), "Digest") == 0) return SetChallenge(*challenge);
    Clear();
    return -1;
}

bool CDigestAuthenticator::IsSession() const { return strcasecmp(m_strAlgorithm.c_str(), "md5-sess") == 0; }

int CDigestAuthenticator::Authorize(const std::string& method, const std::string& uri,
                                    CHTTPAuthorization& authorization)
{
    if (!m_bChallenge) return -1;
    HASHHEX ha1, response;
    static const HASHHEX kNoEntity = "00000000000000000000000000000000";
    // A challenge without an algorithm is hashed as md5, while the header below leaves the
    // parameter out, as the server did.
    CalcDigestHA1(m_strAlgorithm.empty() ? "md5" : m_strAlgorithm.c_str(), m_strUser.c_str(), m_strRealm.c_str(),
                  m_strPassword.c_str(), m_strNonce.c_str(), m_strCnonce.c_str(), ha1);
    char nc[9] = "";
    if (m_bQopAuth) {
        // Raised before use, so the first request on a nonce sends 00000001 and the next 00000002.
        // The same nc goes into the hash and the header, which must agree.
        snprintf(nc, sizeof(nc), "%08x", ++m_nNonceCount);
        CalcDigestResponse(ha1, m_strNonce.c_str(), nc, m_strCnonce.c_str(), "auth", method.c_str(), uri.c_str(),
                           kNoEntity, response);
    } else {
        // Without qop, neither count nor cnonce enters the response, and the count stays where it
        // was.
        CalcDigestResponse(ha1, m_strNonce.c_str(), "", "", "", method.c_str(), uri.c_str(), kNoEntity, response);
    }

    // Drops whatever the caller's object held, so it can be reused between requests. When there is
    // no challenge it is left untouched.
    authorization.Clear();
    authorization.m_strScheme = "Digest";
    authorization.AddParam("username", m_strUser.c_str(), true);
    authorization.AddParam("nonce", m_strNonce.c_str(), true);
    authorization.AddParam("realm", m_strRealm.c_str(), true);
    authorization.AddParam("response", response, true);
    authorization.AddParam("uri", uri.c_str(), true);
    if (!m_strAlgorithm.empty()) authorization.AddParam("algorithm", m_strAlgorithm.c_str(), false);
    authorization.AddParam("opaque", m_strOpaque.c_str(), true);
    if (m_bQopAuth) {
        authorization.AddParam("qop", "auth", false);
        authorization.AddParam("nc", nc, false);
    }
    // md5-sess hashes the cnonce into HA1, so the server needs it also without qop.
    if (m_bQopAuth || IsSession()) authorization.AddParam("cnonce", m_strCnonce.c_str(), true);
    return 0;
}

}  // namespace rtsp
