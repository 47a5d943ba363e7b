#include "CHTTPWWWAuthenticate.h"

#include "TextUtil.h"

int CHTTPWWWAuthenticate::DecodeAuthParams(const char* text, int length, bool requireQuotes, bool emptyNameEnds,
                                           const ParamHandler& handler)
{
    int i = 0;
    for (;;) {
        i += SkipLWS(text + i, length - i);
        int end = FindStop(text, length, i, " \t\r\n=");
        if (end < 0) return -1;
        if (end == i && emptyNameEnds) return i;
        std::string name(text + i, static_cast<size_t>(end - i));
        i = end + SkipLWS(text + end, length - end);
        if (i >= length || text[i] != '=') return -1;
        ++i;
        i += SkipLWS(text + i, length - i);
        std::string value;
        bool quoted = i < length && text[i] == '"';
        if (quoted) {
            ++i;
            i += SkipLWS(text + i, length - i);
            int close = i;
            while (close < length && text[close] != '"') ++close;
            if (close >= length) return -1;
            value.assign(text + i, static_cast<size_t>(close - i));
            i = close + 1;
        } else {
            if (requireQuotes) return -1;
            int start = i;
            while (i < length && text[i] != ' ' && text[i] != '\t' && text[i] != '\r' && text[i] != '\n' && text[i] != ',')
                ++i;
            value.assign(text + start, static_cast<size_t>(i - start));
        }
        i += SkipLWS(text + i, length - i);
        handler(name, value, quoted);
        if (i < length && text[i] == ',') {
            ++i;
            continue;
        }
        return i;
    }
}

void CHTTPWWWAuthenticate::AppendQuoted(std::string& out, const char* name, const std::string& value)
{
    if (value.empty()) return;
    if (!out.empty() && out.back() != ' ') out += ',';
    out += name;
    out += "=\"";
    out += value;
    out += '"';
}

int CHTTPWWWAuthenticate::Decode(const char* text, int length)
{
    Clear();
    int end = FindStop(text, length, 0, " \t\r\n");
    if (end < 0) return -1;
    m_strScheme.assign(text, static_cast<size_t>(end));
    int i = end + SkipLWS(text + end, length - end);
    int used = DecodeAuthParams(text + i, length - i, false, false,
                                [this](const std::string& name, const std::string& value, bool) {
                                    if (name == "domain") m_strDomain = value;
                                    else if (name == "opaque") m_strOpaque = value;
                                    else if (name == "qop") m_strQop = value;
                                    else if (name == "nonce") m_strNonce = value;
                                    else if (name == "stale") m_strStale = value;
                                    else if (name == "algorithm") m_strAlgorithm = value;
                                    else if (name == "realm") m_strRealm = value;
                                });
    return used < 0 ? -1 : i + used;
}

std::string CHTTPWWWAuthenticate::EncodeValue() const
{
    std::string out = "Digest ";
    AppendQuoted(out, "realm", m_strRealm);
    AppendQuoted(out, "domain", m_strDomain);
    AppendQuoted(out, "qop", m_strQop);
    AppendQuoted(out, "nonce", m_strNonce);
    AppendQuoted(out, "algorithm", m_strAlgorithm);
    AppendQuoted(out, "opaque", m_strOpaque);
    AppendQuoted(out, "stale", m_strStale);
    return out;
}

void CHTTPWWWAuthenticate::Clear()
{
    CHTTPHeader::Clear();
    m_strScheme.clear();
    m_strRealm.clear();
    m_strDomain.clear();
    m_strNonce.clear();
    m_strOpaque.clear();
    m_strStale.clear();
    m_strAlgorithm.clear();
    m_strQop.clear();
}
