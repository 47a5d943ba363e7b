/*
 * Provides the byte-level helpers that text parsers build on: character classes, scans for white
 * space and delimiters, number and Base64 decoding, and URL clean-up. The scanners take a pointer
 * and a length and do not depend on a terminating NUL. FindStop and FindWordEnd report a missing
 * delimiter as -1, whereas SkipLWS returns a count that may be 0.
 */
#include "TextUtil.h"

#include <strings.h>

#include <cstring>

namespace rtsp {

bool IsAlpha(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

bool IsDigit(unsigned char c) { return c >= '0' && c <= '9'; }

bool IsHexDigit(unsigned char c)
{
    return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

bool IsCtl(unsigned char c) { return c < 32 || c == 127; }

bool IsChar(unsigned char c) { return c >= 1 && c <= 127; }

bool IsTokenChar(unsigned char c)
{
    // This range test also keeps NUL away from strchr, which would match its own terminator.
    if (c < 0x21 || c > 0x7E) return false;
    return strchr("()<>@,;:\\\"/[]?={}", c) == nullptr;
}

int HexValue(unsigned char c)
{
    if (IsDigit(c)) return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// A CR LF followed by a space or tab is a folded line and counts as white space; any other CR LF
// ends the run. For " \r\n\tX" the result is 4.
int SkipLWS(const char* text, int length)
{
    int i = 0;
    while (i < length) {
        char c = text[i];
        if (c == ' ' || c == '\t') {
            ++i;
        } else if (c == '\r' && length >= 4 && i + 2 < length && text[i + 1] == '\n'
                   && (text[i + 2] == ' ' || text[i + 2] == '\t')) {
            i += 3;
        } else {
            break;
        }
    }
    return i;
}

namespace text_util_detail {
int Base64Value(unsigned char c)
{
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return 0;  // outside the alphabet: decoded as zero bits
}
}  // namespace text_util_detail

// The caller provides room for three bytes per started group of four characters; no NUL is added.
// "TWE=" yields the two bytes "Ma" and returns 2.
int Base64Decode(unsigned char* out, const char* text, int length)
{
    int written = 0;
    // A single character left at the end holds too few bits for a byte and is ignored.
    for (int i = 0; i + 1 < length; i += 4) {
        const unsigned char* g = reinterpret_cast<const unsigned char*>(text + i);
        int v0 = text_util_detail::Base64Value(g[0]);
        int v1 = text_util_detail::Base64Value(g[1]);
        out[written++] = static_cast<unsigned char>((v0 << 2) | ((v1 >> 4) & 3));
        if (i + 2 >= length || g[2] == '=') break;
        int v2 = text_util_detail::Base64Value(g[2]);
        out[written++] = static_cast<unsigned char>((v1 << 4) | ((v2 >> 2) & 0x0F));
        if (i + 3 >= length || g[3] == '=') break;
        int v3 = text_util_detail::Base64Value(g[3]);
        out[written++] = static_cast<unsigned char>((v2 << 6) | v3);
    }
    return written;
}

// Stops at the first byte that is no digit and gives 0 when there are no digits. Values beyond 64
// bits wrap around.
uint64_t ParseDecimal(const char* text, int length)
{
    int i = 0;
    while (i < length && (text[i] == ' ' || text[i] == '\t')) ++i;
    bool negative = false;
    if (i < length && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    uint64_t value = 0;
    while (i < length && IsDigit(static_cast<unsigned char>(text[i])))
        value = value * 10 + static_cast<uint64_t>(text[i++] - '0');
    // A minus sign gives the two's complement, so "-1" returns the largest uint64_t and reads as
    // -1 once cast to int64_t.
    return negative ? ~value + 1 : value;
}

bool EqualsNoCase(const std::string& a, const char* b)
{
    size_t n = strlen(b);
    return a.size() == n && strncasecmp(a.data(), b, n) == 0;
}

// The index returned counts from the start of the text, not from pos. A NUL ends the search like a
// stop character.
int FindStop(const char* text, int length, int pos, const char* stops)
{
    for (int i = pos; i < length; ++i) {
        if (text[i] == '\0' || strchr(stops, text[i])) return i;
    }
    return -1;
}

// Only a space ends the word: "PLAY x" gives 4, but a tab, a line break or the end of the text
// before any space gives -1.
int FindWordEnd(const char* text, int length)
{
    for (int i = 0; i < length; ++i) {
        if (text[i] == ' ') return i;
        if (text[i] == '\t' || text[i] == '\n' || text[i] == '\r') return -1;
    }
    return -1;
}

namespace text_detail {
bool IsSchemeByte(unsigned char c) { return IsAlpha(c) || IsDigit(c) || c == '+' || c == '-' || c == '.'; }

// A scheme and "://" at the start of the text.
bool StartsAddress(const char* text, size_t length)
{
    size_t i = 0;
    while (i < length && IsSchemeByte(static_cast<unsigned char>(text[i]))) ++i;
    return i > 0 && i + 3 <= length && memcmp(text + i, "://", 3) == 0;
}
}  // namespace text_detail

// Expects text that starts just after the "//". The result is the offset of the last '@' before
// the stop, so "user:p@ss@host" gives 9 and the '@' inside the password stays part of it. No '@'
// gives 0.
size_t UserInfoLength(const char* authority, size_t length, size_t* end)
{
    // Lookaheads stop at the first byte that is no scheme byte, so each byte is looked at at
    // most twice and a text full of addresses is scanned once.
    size_t stop = 0;
    while (stop < length) {
        const char c = authority[stop];
        if (c == '\0' || c == '\r' || c == '\n') break;
        // A blank ends the scan only when another address follows, so user info containing a space
        // is still covered whole.
        if ((c == ' ' || c == '\t') && text_detail::StartsAddress(authority + stop + 1, length - stop - 1)) break;
        ++stop;
    }
    if (end) *end = stop;
    const void* last = memrchr(authority, '@', stop);
    return last ? static_cast<size_t>(static_cast<const char*>(last) - authority) : 0;
}

std::string WithoutUserInfo(const std::string& url)
{
    const size_t at = url.rfind('@');
    if (at == std::string::npos) return url;
    // The authority starts after "scheme:" and its "//", or after a leading "//".
    size_t start = 0;
    while (start < url.size() && text_detail::IsSchemeByte(static_cast<unsigned char>(url[start]))) ++start;
    if (start > 0 && start < url.size()) ++start;  // the byte that ends the scheme, normally ':'
    if (url.compare(start, 2, "//") == 0) start += 2;
    if (start > at) return url;
    return url.substr(0, start) + url.substr(at + 1);
}

std::string PercentDecode(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // A '%' without two hex digits after it is copied unchanged, so "%2Fa%4" becomes "/a%4".
        if (text[i] == '%' && i + 2 < text.size() && IsHexDigit(static_cast<unsigned char>(text[i + 1]))
            && IsHexDigit(static_cast<unsigned char>(text[i + 2]))) {
            out += static_cast<char>(HexValue(static_cast<unsigned char>(text[i + 1])) * 16
                                     + HexValue(static_cast<unsigned char>(text[i + 2])));
            // Skipping both digits keeps decoding to a single pass: "%2541" becomes "%41", not
            // "A".
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

}  // namespace rtsp
