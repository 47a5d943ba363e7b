#include "CHTTPWWWAuthenticate.h"

#include "RTSPDefs.h"
#include "TextUtil.h"

namespace rtsp {

int CHTTPWWWAuthenticate::DecodeAuthParams(const char* text, int length, bool requireQuotes, bool emptyNameEnds,
                                           const ParamHandler& handler)
{
    int i = 0;
    for (;;) {
        i += SkipLWS(text + i, length - i);
        int end = FindStop(text, length, i, " \t\r\n=");
        if (end < 0) return kDecodeFailed;
        if (end == i && emptyNameEnds) return i;
        std::string name(text + i, static_cast<size_t>(end - i));
        i = end + SkipLWS(text + end, length - end);
        if (i >= length || text[i] != '=') return kDecodeFailed;
        ++i;
        i += SkipLWS(text + i, length - i);
        std::string value;
        bool quoted = i < length && text[i] == '"';
        if (quoted) {
            ++i;
            i += SkipLWS(text + i, length - i);
            int close = i;
            while (close < length && text[close] != '"') ++close;
            if (close >= length) return kDecodeFailed;
            value.assign(text + i, static_cast<size_t>(close - i));
            i = close + 1;
        } else {
            if (requireQuotes) return kDecodeFailed;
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

bool CHTTPWWWAuthenticate::SetField(const Fields& f, const std::string& name, const std::string& value)
{
    std::string* target = name == "domain" ? f.domain
                          : name == "opaque" ? f.opaque
                          : name == "qop" ? f.qop
                          : name == "nonce" ? f.nonce
                          : name == "stale" ? f.stale
                          : name == "algorithm" ? f.algorithm
                          : name == "realm" ? f.realm
                          : nullptr;
    if (!target) return false;
    *target = value;
    return true;
}

std::string CHTTPWWWAuthenticate::EncodeFields(const Fields& f)
{
    std::string out = "Digest ";
    AppendQuoted(out, "realm", *f.realm);
    AppendQuoted(out, "domain", *f.domain);
    AppendQuoted(out, "qop", *f.qop);
    AppendQuoted(out, "nonce", *f.nonce);
    AppendQuoted(out, "algorithm", *f.algorithm);
    AppendQuoted(out, "opaque", *f.opaque);
    AppendQuoted(out, "stale", *f.stale);
    return out;
}

CHTTPWWWAuthenticate::Fields CHTTPWWWAuthenticate::MyFields() const
{
    auto self = const_cast<CHTTPWWWAuthenticate*>(this);
    return {&self->m_strRealm, &self->m_strDomain, &self->m_strQop, &self->m_strNonce,
            &self->m_strAlgorithm, &self->m_strOpaque, &self->m_strStale};
}

int CHTTPWWWAuthenticate::Decode(const char* text, int length)
{
    Clear();
    int end = FindStop(text, length, 0, " \t\r\n");
    if (end < 0) return kDecodeFailed;
    m_strScheme.assign(text, static_cast<size_t>(end));
    int i = end + SkipLWS(text + end, length - end);
    int used = DecodeAuthParams(text + i, length - i, false, false,
                                [this](const std::string& name, const std::string& value, bool) {
                                    SetField(MyFields(), name, value);
                                });
    return used < 0 ? kDecodeFailed : i + used;
}

std::string CHTTPWWWAuthenticate::EncodeValue() const { return EncodeFields(MyFields()); }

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

}  // namespace rtsp
