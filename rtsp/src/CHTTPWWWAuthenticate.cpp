/*
 * Parses and writes authentication challenges. DecodeAuthParams walks the name and value pairs and
 * hands each to a callback, so this header and the proxy one share it and differ in what they do
 * with a pair. SetField and EncodeFields reach a header's strings through the pointers of a Fields
 * record. A list of challenges is read one at a time: Decode stops at the comma before the next
 * scheme and returns its offset.
 */
#include "CHTTPWWWAuthenticate.h"

#include <cstring>

#include "RTSPDefs.h"
#include "TextUtil.h"

namespace rtsp {

int CHTTPWWWAuthenticate::DecodeAuthParams(const char* text, int length, bool requireQuotes,
                                           const ParamHandler& handler)
{
    int i = 0;
    // Whether a comma separates pairs or challenges shows only at the token after it, so its place
    // is remembered: for realm="a", Basic realm="b" the token Basic has no "=" and the result is
    // 9, the offset of the comma.
    int comma = -1;  // the last ',' passed over
    for (;;) {
        i += SkipLWS(text + i, length - i);
        if (i < length && text[i] == ',') {  // empty list items are passed over
            comma = i++;
            continue;
        }
        int end = i;
        while (end < length && IsTokenChar(static_cast<unsigned char>(text[end]))) ++end;
        if (end == i) return i;
        int next = end + SkipLWS(text + end, length - end);
        if (next >= length || text[next] != '=') {
            // A token without "=" after a ',' is the scheme of the next challenge.
            return comma >= 0 ? comma : kDecodeFailed;
        }
        std::string name(text + i, static_cast<size_t>(end - i));
        i = next + 1;
        i += SkipLWS(text + i, length - i);
        std::string value;
        bool quoted = i < length && text[i] == '"';
        if (quoted) {
            // A quoted string; a backslash takes the next byte as it is.
            ++i;
            for (;;) {
                if (i >= length) return kDecodeFailed;
                char c = text[i];
                if (c == '"') break;
                // A backslash as the very last byte is kept as it is, but the missing closing
                // quote then fails the decode.
                if (c == '\\' && i + 1 < length) c = text[++i];
                value.push_back(c);
                ++i;
            }
            ++i;
        } else {
            if (requireQuotes) return kDecodeFailed;
            // strchr also finds the zero that ends its set, so a NUL byte ends an unquoted value
            // too.
            int start = i;
            while (i < length && !strchr(" \t\r\n,", text[i])) ++i;
            value.assign(text + start, static_cast<size_t>(i - start));
        }
        handler(name, value, quoted);
        // A comma in front of this pair must not be returned for a token that comes later.
        comma = -1;
        int after = i + SkipLWS(text + i, length - i);
        if (after < length && text[after] == ',') {
            comma = after;
            i = after + 1;
            continue;
        }
        return after;
    }
}

std::string CHTTPWWWAuthenticate::Quote(const std::string& value)
{
    std::string out = "\"";
    for (char c : value) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + '"';
}

void CHTTPWWWAuthenticate::AppendQuoted(std::string& out, const char* name, const std::string& value)
{
    if (value.empty()) return;
    // Directly after the scheme and its blank no comma is wanted; later calls find a closing quote
    // at the end of out and add one.
    if (!out.empty() && out.back() != ' ') out += ',';
    out += name;
    out += '=';
    out += Quote(value);
}

bool CHTTPWWWAuthenticate::SetField(const Fields& f, const std::string& name, const std::string& value)
{
    // Names are compared with their case, and a repeated name overwrites the earlier value.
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

std::string CHTTPWWWAuthenticate::EncodeFields(const Fields& f, const std::string& scheme)
{
    std::string out = (scheme.empty() ? std::string("Digest") : scheme) + " ";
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
    // Encoding only reads through these pointers while decoding writes, so one const method can
    // serve both.
    auto self = const_cast<CHTTPWWWAuthenticate*>(this);
    return {&self->m_strRealm, &self->m_strDomain, &self->m_strQop, &self->m_strNonce,
            &self->m_strAlgorithm, &self->m_strOpaque, &self->m_strStale};
}

int CHTTPWWWAuthenticate::Decode(const char* text, int length)
{
    Clear();
    // With the comma among the stops, a scheme without parameters ends there: in "A, B x=1" the
    // scheme is "A" and the returned offset is 1, the comma.
    int end = FindStop(text, length, 0, " \t\r\n,");
    if (end < 0) return kDecodeFailed;
    m_strScheme.assign(text, static_cast<size_t>(end));
    int i = end + SkipLWS(text + end, length - end);
    int used = DecodeAuthParams(text + i, length - i, false,
                                [this](const std::string& name, const std::string& value, bool) {
                                    // The result is ignored, so parameters with other names are
                                    // dropped.
                                    SetField(MyFields(), name, value);
                                });
    return used < 0 ? kDecodeFailed : i + used;
}

std::string CHTTPWWWAuthenticate::EncodeValue() const { return EncodeFields(MyFields(), m_strScheme); }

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
