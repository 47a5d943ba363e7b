/*
 * Gives the header classes their shared parts: a plain text value, a parameter list, and parsers
 * for parameters, quoted strings and q. Encode joins HeaderName and EncodeValue, so a derived
 * class can replace just the pieces that differ. The parsers return the number of bytes consumed,
 * or kDecodeFailed, which lets a caller add the result to its own position.
 */
#include "CHTTPHeader.h"

#include <strings.h>

#include "RTSPDefs.h"
#include "TextUtil.h"

namespace rtsp {

int CHTTPHeader::Decode(const char* text, int length)
{
    Clear();
    int i = SkipLWS(text, length);
    int start = i;
    // Ends at a NUL or a CR LF pair; a lone CR stays in the value, and so do parameters, which are
    // not split off here.
    while (i < length && text[i] != '\0' && !(text[i] == '\r' && i + 1 < length && text[i + 1] == '\n'))
        ++i;
    m_strValue.assign(text + start, static_cast<size_t>(i - start));
    return i;
}

std::string CHTTPHeader::Encode() const { return HeaderName() + ": " + EncodeValue(); }

std::string CHTTPHeader::EncodeValue() const { return m_strValue + EncodeParams(); }

void CHTTPHeader::Clear()
{
    m_listParams.clear();
    m_strName.clear();
    m_strValue.clear();
}

void CHTTPHeader::AddParam(const char* name, const char* value, bool quoted)
{
    // Names are not checked for duplicates; SetParam and GetParam use the first match.
    if (name) m_listParams.emplace_back(name, value, quoted);
}

bool CHTTPHeader::SetParam(const char* name, const char* value)
{
    if (!name) return false;
    for (ParamPair& p : m_listParams) {
        if (strcasecmp(p.m_strName.c_str(), name) == 0) {
            // A null or empty value leaves the parameter in the list but marks it as having none.
            p.m_bHasValue = value && *value;
            p.m_strValue = p.m_bHasValue ? value : "";
            return true;
        }
    }
    return false;
}

const char* CHTTPHeader::GetParam(const char* name) const
{
    if (!name) return nullptr;
    for (const ParamPair& p : m_listParams) {
        // Null means absent or without a value; HasParam tells the two apart. The pointer belongs
        // to the list entry and lasts until that changes.
        if (strcasecmp(p.m_strName.c_str(), name) == 0)
            return p.HasValue() ? p.m_strValue.c_str() : nullptr;
    }
    return nullptr;
}

bool CHTTPHeader::HasParam(const char* name) const
{
    if (!name) return false;
    for (const ParamPair& p : m_listParams)
        if (strcasecmp(p.m_strName.c_str(), name) == 0) return true;
    return false;
}

std::string CHTTPHeader::EncodeParams() const
{
    std::string out;
    for (const ParamPair& p : m_listParams) {
        out += ';';
        out += p.m_strName;
        if (!p.HasValue()) continue;
        out += '=';
        if (p.m_bQuoted) out += '"';
        // The value goes out without escaping because DecodeQuotedString keeps backslash pairs as
        // they came, so a\"b survives a round trip.
        out += p.m_strValue;
        if (p.m_bQuoted) out += '"';
    }
    return out;
}

int CHTTPHeader::DecodeParams(const char* text, int length)
{
    int i = SkipLWS(text, length);
    while (i < length && text[i] == ';') {
        // A final semicolon is left unconsumed and is not a failure.
        if (i == length - 1) return i;
        ++i;
        i += SkipLWS(text + i, length - i);
        int start = i;
        while (i < length && IsTokenChar(static_cast<unsigned char>(text[i]))) ++i;
        std::string name(text + start, static_cast<size_t>(i - start));
        i += SkipLWS(text + i, length - i);
        std::string value;
        bool quoted = false;
        if (i < length && text[i] == '=') {
            ++i;
            i += SkipLWS(text + i, length - i);
            if (i < length && text[i] == '"') {
                int used = DecodeQuotedString(text + i, length - i, value);
                if (used < 0) return kDecodeFailed;
                i += used;
                quoted = true;
            } else {
                start = i;
                while (i < length && IsTokenChar(static_cast<unsigned char>(text[i]))) ++i;
                value.assign(text + start, static_cast<size_t>(i - start));
            }
            i += SkipLWS(text + i, length - i);
        }
        AddParam(name.c_str(), value.c_str(), quoted);
    }
    return i;
}

int CHTTPHeader::DecodeQuotedString(const char* text, int length, std::string& value)
{
    value.clear();
    if (length < 1 || text[0] != '"') return kDecodeFailed;
    int i = 1;
    while (i < length) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        // The count covers both quotes: "ab" with its quotes returns 4.
        if (c == '"') return i + 1;
        if (c == '\\' && i + 1 < length && static_cast<unsigned char>(text[i + 1]) < 0x80) {
            value.append(text + i, 2);
            i += 2;
        } else if (c == '\r' && i + 2 < length && text[i + 1] == '\n'
                   && (text[i + 2] == ' ' || text[i + 2] == '\t')) {
            // A folded line, CR LF and a space or tab, is kept whole; without this case the CR
            // would fail as a control character.
            value.append(text + i, 3);
            i += 3;
        } else if (IsCtl(c)) {
            return kDecodeFailed;
        } else {
            value.push_back(static_cast<char>(c));
            ++i;
        }
    }
    return kDecodeFailed;
}

int CHTTPHeader::DecodeQ(const char* text, int length)
{
    int i = SkipLWS(text, length);
    // At least one byte has to follow "q=", so "q=" alone fails, and an upper-case Q is refused.
    if (i + 2 >= length || text[i] != 'q' || text[i + 1] != '=') return kDecodeFailed;
    i += 2;
    int start = i;
    while (i < length && (IsDigit(static_cast<unsigned char>(text[i])) || text[i] == '.')) ++i;
    if (i > start) AddParam("q", std::string(text + start, static_cast<size_t>(i - start)).c_str(), false);
    return i;
}

}  // namespace rtsp
