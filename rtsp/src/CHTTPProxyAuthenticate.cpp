#include "CHTTPProxyAuthenticate.h"

#include "CHTTPWWWAuthenticate.h"
#include "TextUtil.h"

int CHTTPProxyAuthenticate::Decode(const char* text, int length)
{
    Clear();
    int end = FindStop(text, length, 0, " \t\r\n");
    if (end < 0) return -1;
    int i = end + SkipLWS(text + end, length - end);
    int used = CHTTPWWWAuthenticate::DecodeAuthParams(
        text + i, length - i, true, false, [this](const std::string& name, const std::string& value, bool) {
            if (name == "domain") m_strDomain = value;
            else if (name == "opaque") m_strOpaque = value;
            else if (name == "qop") m_strQop = value;
            else if (name == "nonce") m_strNonce = value;
            else if (name == "stale") m_strStale = value;
            else if (name == "algorithm") m_strAlgorithm = value;
            else if (name == "realm") m_strRealm = value;
            else {
                m_strExtraName = name;
                m_strExtraValue = value;
            }
        });
    return used < 0 ? -1 : i + used;
}

std::string CHTTPProxyAuthenticate::EncodeValue() const
{
    std::string out = "Digest ";
    CHTTPWWWAuthenticate::AppendQuoted(out, "realm", m_strRealm);
    CHTTPWWWAuthenticate::AppendQuoted(out, "domain", m_strDomain);
    CHTTPWWWAuthenticate::AppendQuoted(out, "qop", m_strQop);
    CHTTPWWWAuthenticate::AppendQuoted(out, "nonce", m_strNonce);
    CHTTPWWWAuthenticate::AppendQuoted(out, "algorithm", m_strAlgorithm);
    CHTTPWWWAuthenticate::AppendQuoted(out, "opaque", m_strOpaque);
    CHTTPWWWAuthenticate::AppendQuoted(out, "stale", m_strStale);
    if (!m_strExtraName.empty()) CHTTPWWWAuthenticate::AppendQuoted(out, m_strExtraName.c_str(), m_strExtraValue);
    return out;
}

void CHTTPProxyAuthenticate::Clear()
{
    CHTTPHeader::Clear();
    m_strRealm.clear();
    m_strDomain.clear();
    m_strNonce.clear();
    m_strOpaque.clear();
    m_strStale.clear();
    m_strAlgorithm.clear();
    m_strQop.clear();
    m_strExtraValue.clear();
    m_strExtraName.clear();
}
