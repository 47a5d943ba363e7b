/*
 * Reads and writes Authorization headers in two shapes, chosen by m_strScheme: Basic carries one
 * credentials string, and other schemes a comma-separated parameter list. CHTTPWWWAuthenticate
 * does the parsing and quoting of the parameters.
 */
#include "CHTTPAuthorization.h"

#include "RTSPDefs.h"
#include "CHTTPWWWAuthenticate.h"
#include "TextUtil.h"

namespace rtsp {

int CHTTPAuthorization::Decode(const char* text, int length)
{
    // A later Authorization header replaces an earlier one; the scheme stays.
    m_listParams.clear();
    m_strCredentials.clear();
    // The scheme word in the text is passed over, not compared: m_strScheme, set beforehand,
    // decides how the rest is read.
    int i = SkipLWS(text, length);
    while (i < length && IsTokenChar(static_cast<unsigned char>(text[i]))) ++i;
    i += SkipLWS(text + i, length - i);
    if (i >= length) return length;
    if (m_strScheme == "Basic") {
        int start = i;
        while (i < length && IsTokenChar(static_cast<unsigned char>(text[i]))) ++i;
        m_strCredentials.assign(text + start, static_cast<size_t>(i - start));
        return i;
    }
    int used = CHTTPWWWAuthenticate::DecodeAuthParams(
        text + i, length - i, false,
        [this](const std::string& name, const std::string& value, bool quoted) {
            AddParam(name.c_str(), value.c_str(), quoted);
        });
    return used < 0 ? kDecodeFailed : i + used;
}

std::string CHTTPAuthorization::Encode() const
{
    std::string out = "Authorization: " + m_strScheme + " ";
    if (m_strScheme == "Basic") return out + m_strCredentials;
    bool first = true;
    for (const ParamPair& p : m_listParams) {
        // Skipping comes before the comma, so a parameter without a value leaves no stray
        // separator.
        if (!p.HasValue()) continue;
        if (!first) out += ',';
        first = false;
        out += p.m_strName + "=";
        out += p.m_bQuoted ? CHTTPWWWAuthenticate::Quote(p.m_strValue) : p.m_strValue;
    }
    return out;
}

}  // namespace rtsp
