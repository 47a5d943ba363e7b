#pragma once

#include <cstdint>
#include <string>

namespace rtsp {

// Byte classes shared by the text decoders.
bool IsAlpha(unsigned char c);
bool IsDigit(unsigned char c);
bool IsHexDigit(unsigned char c);
bool IsCtl(unsigned char c);
bool IsChar(unsigned char c);
bool IsTokenChar(unsigned char c);
int HexValue(unsigned char c);

// Offset of the first byte that is not linear white space (SP, HT, CRLF + SP/HT).
int SkipLWS(const char* text, int length);

// Standard base64; out must hold 3 bytes per 4 input characters. Returns bytes written.
int Base64Decode(unsigned char* out, const char* text, int length);

// Leading decimal number of text[0..length): blanks, an optional sign, digits.
// Wraps modulo 2^64 like a store into a narrower field; no digits gives 0.
uint64_t ParseDecimal(const char* text, int length);
inline uint64_t ParseDecimal(const std::string& text)
{
    return ParseDecimal(text.data(), static_cast<int>(text.size()));
}

// Case-insensitive equality of two byte strings.
bool EqualsNoCase(const std::string& a, const char* b);

// Index of the first byte at or after pos that is NUL or one of stops; -1 when the
// text ends first.
int FindStop(const char* text, int length, int pos, const char* stops);

// Index of the first space of a start line; -1 when a tab, LF or CR comes first or
// the text ends.
int FindWordEnd(const char* text, int length);

// Bytes of user information at the start of an address's authority (the text right after
// "//"), without the "@" that ends it; 0 when there is none. A password typed as it is may
// hold white space, "://", "/", "?", "#" and "@", so the address is taken to run to the end
// of its line, or to white space followed by another "scheme://", and its user information
// to the last "@" before that: what cannot be told apart is masked. `end`, when given, takes
// the length of the address's authority and rest.
size_t UserInfoLength(const char* authority, size_t length, size_t* end = nullptr);
// One address without its user information. The whole text is the address, so whatever a
// password holds, everything from the authority's start to the text's last "@" goes.
std::string WithoutUserInfo(const std::string& url);
// Percent-escapes ("%2F") turned into their bytes; a "%" without two hexadecimal digits stays.
std::string PercentDecode(const std::string& text);

}  // namespace rtsp
