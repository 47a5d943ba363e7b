#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace rtsp {

class CHTTPAuthorization;
class CHTTPWWWAuthenticate;

// Answers one Digest challenge for every later request of a session: RFC 2617
// with qop=auth, a cnonce and a counting nc when the challenge offers qop "auth",
// the RFC 2069 form otherwise, md5-sess when asked. Other schemes get no answer.
class CDigestAuthenticator {
public:
    CDigestAuthenticator() = default;
    ~CDigestAuthenticator();
    CDigestAuthenticator(const CDigestAuthenticator&) = delete;
    CDigestAuthenticator& operator=(const CDigestAuthenticator&) = delete;

    void SetCredentials(const std::string& user, const std::string& password);
    // Returns 0, or -1 when the challenge is not a Digest challenge (it is then forgotten).
    // A repeated nonce goes on counting.
    int SetChallenge(const CHTTPWWWAuthenticate& challenge);
    // Takes the first Digest challenge of a 401's list, whatever comes before it.
    int SetChallenges(const std::vector<std::unique_ptr<CHTTPWWWAuthenticate>>& challenges);
    bool HasChallenge() const { return m_bChallenge; }
    void Clear();

    // Fills the Authorization for one request; -1 without a usable challenge.
    int Authorize(const std::string& method, const std::string& uri, CHTTPAuthorization& authorization);

private:
    bool IsSession() const;

    std::string m_strUser;
    std::string m_strPassword;
    bool m_bChallenge = false;
    std::string m_strRealm;
    std::string m_strNonce;
    std::string m_strOpaque;
    std::string m_strAlgorithm;
    bool m_bQopAuth = false;
    std::string m_strCnonce;
    uint32_t m_nNonceCount = 0;
};

}  // namespace rtsp
