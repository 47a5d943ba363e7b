/*
 * Reads leading decimal digits as the length; text without any gives 0.
 */
#include "CHTTPContentLength.h"

#include "TextUtil.h"

namespace rtsp {

int CHTTPContentLength::Decode(const char* text, int length)
{
    Clear();
    int i = 0;
    uint64_t value = 0;
    while (i < length && IsDigit(static_cast<unsigned char>(text[i]))) {
        value = value * 10 + static_cast<uint64_t>(text[i++] - '0');
        // Capping after each digit keeps the next value within 4294967295 * 10 + 9, so 64 bits
        // never overflow.
        if (value > UINT32_MAX) value = UINT32_MAX;  // an absurd length never matches a body
    }
    m_nLength = static_cast<uint32_t>(value);
    return i;
}

void CHTTPContentLength::Clear()
{
    CHTTPHeader::Clear();
    m_nLength = 0;
}

}  // namespace rtsp
