/*
 * Splits a URI into unescaped parts and writes them back with escapes. Decode clears the object,
 * reads the scheme and picks a route: DecodeTel for tel, otherwise DecodeAuthority, DecodePath or
 * DecodeRest, each handing the position on to the next. The result is the position where reading
 * stopped, or kDecodeFailed, after which some fields may already be filled and should not be used.
 * Encode writes the full form and EncodeRTSP a shorter one; both share AppendHostPort. The byte
 * classes in uri_detail decide what is accepted unescaped on reading and what is left unescaped on
 * writing.
 */
#include "CURI.h"

#include <cstdio>
#include <cstring>

#include "RTSPDefs.h"
#include "TextUtil.h"

namespace rtsp {

namespace uri_detail {
// The test of c comes first because strchr also finds the terminating zero, which would let a NUL
// byte pass as unreserved.
bool IsUnreserved(unsigned char c) { return IsAlpha(c) || IsDigit(c) || (c && strchr("-._~", c)); }

bool IsSubDelim(unsigned char c) { return c && strchr("!$&'()*+,;=", c); }

// ';' and '=' are left out because they separate parameters; inside a name or value they must come
// as "%3b" and "%3d".
bool IsParamByte(unsigned char c) { return IsAlpha(c) || IsDigit(c) || (c && strchr("!$&'()*+-./:[]_~", c)); }

// '&' and '=' are left out because they separate headers, so an '&' within a value is written as
// "%26".
bool IsHeaderByte(unsigned char c) { return IsAlpha(c) || IsDigit(c) || (c && strchr("$+-./:?@[]_~", c)); }

// A NUL byte counts as a stop whatever the list holds.
bool IsStop(unsigned char c, const char* stops) { return c == 0 || strchr(stops, c); }

bool IsHostByte(unsigned char c) { return IsUnreserved(c) || IsSubDelim(c); }

bool IsPathByte(unsigned char c) { return IsHostByte(c) || c == ':' || c == '@' || c == '/'; }

bool IsFragmentByte(unsigned char c) { return IsPathByte(c) || c == '?'; }

// Includes '%', so text that was stored without decoding keeps its escapes instead of having them
// escaped twice.
bool IsVisible(unsigned char c) { return c > 0x20 && c < 0x7F; }

// Writes text with every byte outside the class as "%" and two hex digits, so that
// no blank, control byte or line end reaches a request line or header.
void AppendEscaped(std::string& out, const std::string& text, bool (*keep)(unsigned char))
{
    // The unsigned type matters: as a negative char, byte 0xE9 would be widened to ffffffe9 and
    // cut by the buffer, whereas here it gives "%e9". Three characters and the terminator fill esc
    // exactly.
    for (unsigned char c : text) {
        if (keep(c)) {
            out += static_cast<char>(c);
        } else {
            char esc[4];
            snprintf(esc, sizeof(esc), "%%%02x", c);
            out += esc;
        }
    }
}

// Decodes "%XX" at text[pos]; returns the byte or -1.
int Escape(const char* text, int length, int pos)
{
    // Both digits must lie inside length, so "%4" at the end fails. "%2F" gives 2 * 16 + 15 = 47,
    // a slash.
    if (pos + 2 >= length) return -1;
    int hi = HexValue(static_cast<unsigned char>(text[pos + 1]));
    int lo = HexValue(static_cast<unsigned char>(text[pos + 2]));
    if (hi < 0 || lo < 0) return -1;
    return hi * 16 + lo;
}

// Reads bytes of a class, with escapes, into out; stops at any other byte.
int ReadEscaped(const char* text, int length, int pos, bool (*accept)(unsigned char),
                std::string& out)
{
    while (pos < length) {
        unsigned char c = static_cast<unsigned char>(text[pos]);
        // A decoded byte is stored without asking accept, so an escaped delimiter becomes data:
        // "a%3Bb;c" yields "a;b" and stops at 5, the bare ';'. A malformed escape ends the read
        // with pos still on its '%'.
        if (c == '%') {
            int v = Escape(text, length, pos);
            if (v < 0) break;
            out.push_back(static_cast<char>(v));
            pos += 3;
        } else if (accept(c)) {
            out.push_back(static_cast<char>(c));
            ++pos;
        } else {
            break;
        }
    }
    return pos;
}

void AppendParams(std::string& out, const std::vector<ParamPair>& params)
{
    for (const ParamPair& p : params) {
        out += ';';
        AppendEscaped(out, p.m_strName, IsParamByte);
        if (p.HasValue()) {
            out += '=';
            // The quotes are written outside the escaping. A quote within the value is not a
            // parameter byte and becomes "%22", so it cannot end the quoted text early.
            if (p.m_bQuoted) out += '"';
            AppendEscaped(out, p.m_strValue, IsParamByte);
            if (p.m_bQuoted) out += '"';
        }
    }
}
}  // namespace uri_detail

void CURI::Clear()
{
    m_strScheme.clear();
    m_strUser.clear();
    m_strPassword.clear();
    m_strHost.clear();
    m_nPort = 0;
    m_bIPv6 = false;
    m_strPath.clear();
    m_strFragment.clear();
    m_listParams.clear();
    m_listHeaders.clear();
    m_globalNumber.reset();
    m_localNumber.reset();
    m_strTrailing.clear();
}

void CURI::AddParam(const char* name, const char* value, bool quoted)
{
    // A parameter without a name is dropped silently; AddHeader does the same.
    if (name) m_listParams.emplace_back(name, value, quoted);
}

void CURI::AddHeader(const char* name, const char* value, bool quoted)
{
    if (name) m_listHeaders.emplace_back(name, value, quoted);
}

bool CURI::IsSip() const { return EqualsNoCase(m_strScheme, "sip") || EqualsNoCase(m_strScheme, "sips"); }

int CURI::Decode(const char* text, int length)
{
    Clear();
    if (!text || length <= 0) return kDecodeFailed;
    int pos = 0;
    // Without a scheme, "//host/path" and "/path" are still accepted, and m_strScheme stays empty.
    if (length >= 2 && text[0] == '/' && text[1] == '/') {
        if (length == 2) return kDecodeFailed;
        return DecodeAuthority(text, length, 2);
    }
    if (text[0] == '/') return DecodePath(text, length, 0);

    while (pos < length) {
        unsigned char c = static_cast<unsigned char>(text[pos]);
        if (!(IsAlpha(c) || IsDigit(c) || c == '+' || c == '-' || c == '.')) break;
        ++pos;
    }
    // Text made up of scheme bytes alone, such as "rtsp", has no delimiter and is refused.
    if (pos >= length) return kDecodeFailed;
    m_strScheme.assign(text, static_cast<size_t>(pos));
    ++pos;  // the byte that ended the scheme, normally ':'

    if (EqualsNoCase(m_strScheme, "tel")) {
        // DecodeTel counts from the start of the number, so the scheme's length is added back:
        // "tel:+123" gives 4 + 4 = 8. A result of zero or less is passed on unchanged.
        int count = DecodeTel(text + pos, length - pos);
        return count > 0 ? pos + count : count;
    }
    // In sip the authority follows the colon directly, without "//".
    if (IsSip()) return DecodeAuthority(text, length, pos);
    if (pos >= length) return pos;
    if (pos + 1 < length && text[pos] == '/' && text[pos + 1] == '/')
        return DecodeAuthority(text, length, pos + 2);
    if (text[pos] == '/') return DecodePath(text, length, pos);
    // Neither authority nor path follows, so "mailto:a@b" ends up with "a@b" in m_strTrailing.
    return DecodeRest(text, length, pos);
}

int CURI::DecodeAuthority(const char* text, int length, int pos)
{
    // Looks ahead for '@' before storing anything, since "u:p@h" and "h:554" begin alike and only
    // the '@' tells a user from a host.
    int scan = pos;
    while (scan < length && !strchr("\t\n\r #/?@", text[scan])) ++scan;
    if (scan < length && text[scan] == '@') {
        // Another "@" after the user information (in the authority, or in the path or query of
        // an address that has them) tells of a password typed with "@", "/", "?" or "#" in it:
        // part of it would be taken for the host and path, and sent there.
        const char* end = IsSip() ? "\t\n\r #/?" : "\t\n\r #";
        // For rtsp, "//u:p@h/a@b" is refused, while "//h/a@b" passes because no user information
        // precedes its path.
        for (int i = scan + 1; i < length && !strchr(end, text[i]); ++i)
            if (text[i] == '@') return kDecodeFailed;
        bool inPassword = false;
        while (pos < scan) {
            unsigned char c = static_cast<unsigned char>(text[pos]);
            // The first ':' ends the user; later colons belong to the password, whose bytes are
            // stored as typed, with escapes left undecoded.
            if (inPassword) {
                m_strPassword.push_back(static_cast<char>(c));
                ++pos;
            } else if (c == ':') {
                inPassword = true;
                ++pos;
            } else if (c == '%') {
                // The escape is bounded by length rather than scan, yet it cannot run past the
                // '@', which is no hex digit and makes it fail.
                int v = uri_detail::Escape(text, length, pos);
                if (v < 0) return kDecodeFailed;
                m_strUser.push_back(static_cast<char>(v));
                pos += 3;
            } else if (uri_detail::IsUnreserved(c) || uri_detail::IsSubDelim(c)) {
                m_strUser.push_back(static_cast<char>(c));
                ++pos;
            } else {
                return kDecodeFailed;
            }
        }
        pos = scan + 1;
    }

    // Brackets keep the colons of an IPv6 address apart from the port's colon. They are not
    // stored: "[::1]" gives host "::1" with m_bIPv6 set, and AppendHostPort puts them back. Dots
    // and zone names are refused, as just hex digits and colons may stand inside.
    if (pos < length && text[pos] == '[') {
        int close = pos + 1;
        while (close < length && text[close] != ']') {
            unsigned char c = static_cast<unsigned char>(text[close]);
            if (!IsHexDigit(c) && c != ':') return kDecodeFailed;
            ++close;
        }
        if (close >= length) return kDecodeFailed;
        m_strHost.assign(text + pos + 1, static_cast<size_t>(close - pos - 1));
        m_bIPv6 = true;
        pos = close + 1;
    } else {
        while (pos < length) {
            unsigned char c = static_cast<unsigned char>(text[pos]);
            // This test must precede IsHostByte, which accepts ';' and would pull the parameters
            // into the host.
            if (uri_detail::IsStop(c, "\t\n\r #/:;?")) break;
            if (c == '%') {
                int v = uri_detail::Escape(text, length, pos);
                // An escaped control byte is refused here, so "%0d" cannot place a line end in the
                // host name.
                if (v < 0 || IsCtl(static_cast<unsigned char>(v))) return kDecodeFailed;
                m_strHost.push_back(static_cast<char>(v));
                pos += 3;
            } else if (uri_detail::IsHostByte(c)) {
                m_strHost.push_back(static_cast<char>(c));
                ++pos;
            } else {
                break;
            }
        }
    }

    if (pos < length && text[pos] == ':') {
        ++pos;
        uint32_t port = 0;
        while (pos < length && IsDigit(static_cast<unsigned char>(text[pos]))) {
            port = port * 10 + static_cast<uint32_t>(text[pos++] - '0');
            // Checking after every digit keeps port at 655359 or less before the test, so it
            // cannot overflow however many digits follow. An empty port, as in "h:", leaves 0,
            // which means none.
            if (port > 65535) return kDecodeFailed;
        }
        // The port is digits only: "h:-1" or "h:80x" is no address.
        if (pos < length && !uri_detail::IsStop(static_cast<unsigned char>(text[pos]), "\t\n\r #/;?"))
            return kDecodeFailed;
        m_nPort = static_cast<uint16_t>(port);
    }
    if (pos >= length) return length;
    if (text[pos] == '/') return DecodePath(text, length, pos);
    return DecodeRest(text, length, pos);
}

int CURI::DecodePath(const char* text, int length, int pos)
{
    // ';' does not end a path, so "/a;b=1" is stored whole as the path and yields no entry in
    // m_listParams.
    int end = pos;
    while (end < length && !uri_detail::IsStop(static_cast<unsigned char>(text[end]), "\t\n\r #?")) ++end;

    // Holds the current segment with its leading slash until the next slash shows that it is
    // complete. For "/a/../b", "/a" is stored, "/.." removes it again, and "/b" remains.
    std::string pending;
    for (int i = pos; i < end;) {
        char c = text[i];
        if (c == '%') {
            int v = uri_detail::Escape(text, length, i);
            if (v < 0) return kDecodeFailed;
            // An escaped slash joins the segment without splitting it, while escaped dots count as
            // dots, so "/%2e%2e/" is treated like "/../".
            pending.push_back(static_cast<char>(v));
            i += 3;
            continue;
        }
        ++i;
        if (c != '/') {
            pending.push_back(c);
            continue;
        }
        if (pending == "." || pending == "..") {
            pending.clear();
            continue;
        }
        if (pending == "/..") {
            // With no segment left to remove, ".." has no effect, so "/../../b" becomes "/b" and
            // cannot climb above the root.
            size_t slash = m_strPath.rfind('/');
            if (slash != std::string::npos) m_strPath.erase(slash);
        } else if (pending != "/.") {
            m_strPath += pending;
        }
        pending.assign(1, '/');
    }
    // The last segment has no slash behind it and is still pending. For "/a/" that is the lone
    // "/", so the final slash is kept.
    if (pending != "." && pending != "..") m_strPath += pending;
    if (m_strPath == "/.." || m_strPath == "/./" || m_strPath == "/../" || m_strPath == "/.")
        m_strPath.assign(1, '/');
    return DecodeRest(text, length, end);
}

int CURI::DecodeRest(const char* text, int length, int pos)
{
    // The parts are tried in a fixed order: parameters, headers, fragment, remainder. Each pass
    // consumes at least the ';', so the loop ends even on ";;", whose empty names are skipped.
    while (pos < length && text[pos] == ';') {
        std::string name, value;
        pos = uri_detail::ReadEscaped(text, length, pos + 1, uri_detail::IsParamByte, name);
        if (pos < length && text[pos] == '=')
            pos = uri_detail::ReadEscaped(text, length, pos + 1, uri_detail::IsParamByte, value);
        if (!name.empty()) AddParam(name.c_str(), value.c_str(), false);
    }
    if (pos < length && text[pos] == '?') {
        ++pos;
        // One pass per '&'. A value ends at a second '=', so "?a=b=c" stores "b" and leaves "=c"
        // for m_strTrailing.
        for (;;) {
            std::string name, value;
            pos = uri_detail::ReadEscaped(text, length, pos, uri_detail::IsHeaderByte, name);
            if (pos < length && text[pos] == '=')
                pos = uri_detail::ReadEscaped(text, length, pos + 1, uri_detail::IsHeaderByte, value);
            if (!name.empty()) AddHeader(name.c_str(), value.c_str(), false);
            if (pos < length && text[pos] == '&') {
                ++pos;
                continue;
            }
            break;
        }
    }
    if (pos < length && text[pos] == '#') {
        int start = ++pos;
        while (pos < length && !strchr("\t\n\r ", text[pos])) ++pos;
        m_strFragment.assign(text + start, static_cast<size_t>(pos - start));
    }
    // Whatever no earlier step took is kept as it stands, up to a blank or line end, and Encode
    // writes it last. Reading stops on that blank, so a caller can go on from there.
    if (pos < length && text[pos] != ' ') {
        int start = pos;
        while (pos < length && !strchr("\t\n\r ", text[pos])) ++pos;
        m_strTrailing.append(text + start, static_cast<size_t>(pos - start));
    }
    return pos;
}

int CURI::DecodeTel(const char* text, int length)
{
    int pos = 0;
    bool global = length > 0 && text[0] == '+';
    if (global) {
        pos = 1;
        // A lone "+" counts as one byte read but sets neither number.
        if (pos >= length) return 1;
    }
    std::string number;
    while (pos < length && (IsDigit(static_cast<unsigned char>(text[pos])) || (text[pos] && strchr("()-.", text[pos]))))
        number.push_back(text[pos++]);
    std::vector<ParamPair> params;
    while (pos < length && text[pos] == ';') {
        int start = pos + 1;
        int p = start;
        std::string name, value;
        while (p < length && (IsAlpha(static_cast<unsigned char>(text[p])) || IsDigit(static_cast<unsigned char>(text[p])) || text[p] == '-'))
            name.push_back(text[p++]);
        if (p < length && text[p] == '=') p = uri_detail::ReadEscaped(text, length, p + 1, uri_detail::IsParamByte, value);
        // Nothing was read after the ';', so it is left unconsumed and pos still points to it.
        if (p == start) break;
        params.emplace_back(name.c_str(), value.c_str(), false);
        pos = p;
    }
    if (pos < 1) return pos;
    // The '+' is not part of m_strNumber; the choice of member records it and Encode writes it
    // again. "+1-201;ext=5" gives "1-201" with one parameter and returns 12.
    if (global)
        m_globalNumber = GlobalNumber{number, std::move(params)};
    else
        m_localNumber = LocalNumber{number, std::move(params)};
    return pos;
}

std::string CURI::Encode() const
{
    using namespace uri_detail;
    std::string out;
    if (!m_strScheme.empty()) {
        AppendEscaped(out, m_strScheme, IsVisible);
        out += ':';
    }
    if (IsSip()) {
        if (!m_strUser.empty()) {
            AppendEscaped(out, m_strUser, IsHostByte);
            out += '@';
        }
    } else if (!m_strHost.empty()) {
        // Outside sip the user is left out, and "//" is written just when a host follows, so
        // "rtsp:/a" keeps its form.
        out += "//";
    }
    if (m_globalNumber) {
        out += '+';
        AppendEscaped(out, m_globalNumber->m_strNumber, IsParamByte);
        AppendParams(out, m_globalNumber->m_listParams);
    } else if (m_localNumber) {
        AppendEscaped(out, m_localNumber->m_strNumber, IsParamByte);
        AppendParams(out, m_localNumber->m_listParams);
    }
    AppendHostPort(out);
    if (!IsSip()) AppendEscaped(out, m_strPath, IsPathByte);
    AppendParams(out, m_listParams);
    for (size_t i = 0; i < m_listHeaders.size(); ++i) {
        const ParamPair& h = m_listHeaders[i];
        out += i == 0 ? '?' : '&';
        AppendEscaped(out, h.m_strName, IsHeaderByte);
        if (!h.HasValue()) continue;
        out += '=';
        if (h.m_bQuoted) out += '"';
        AppendEscaped(out, h.m_strValue, IsHeaderByte);
        if (h.m_bQuoted) out += '"';
    }
    if (!m_strFragment.empty()) {
        out += '#';
        AppendEscaped(out, m_strFragment, IsFragmentByte);
    }
    AppendEscaped(out, m_strTrailing, IsVisible);
    return out;
}

void CURI::AppendHostPort(std::string& out) const
{
    if (m_bIPv6) out += '[';
    // An IPv6 host needs the wider class because IsHostByte lacks ':' and would turn "::1" into
    // "%3a%3a1". With port 554 the result is "[::1]:554"; port 0 means none and is not written.
    uri_detail::AppendEscaped(out, m_strHost, m_bIPv6 ? uri_detail::IsFragmentByte : uri_detail::IsHostByte);
    if (m_bIPv6) out += ']';
    if (!m_strHost.empty() && m_nPort != 0) out += ':' + std::to_string(m_nPort);
}

std::string CURI::EncodeRTSP() const
{
    // Writes scheme, host, port and path; user, parameters, headers, fragment and trailing text
    // are left out. An empty scheme becomes "rtsp", and with neither host nor path the scheme
    // stands alone.
    std::string out;
    uri_detail::AppendEscaped(out, m_strScheme.empty() ? std::string("rtsp") : m_strScheme, uri_detail::IsVisible);
    if (!m_strHost.empty() || !m_strPath.empty()) out += "://";
    AppendHostPort(out);
    uri_detail::AppendEscaped(out, m_strPath, uri_detail::IsPathByte);
    return out;
}

}  // namespace rtsp
