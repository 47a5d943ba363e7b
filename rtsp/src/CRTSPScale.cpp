/*
 * Reads an optionally negative decimal number and writes it back with one decimal place.
 */
#include "CRTSPScale.h"

#include <cstdio>
#include <cstdlib>

#include "RTSPDefs.h"
#include "TextUtil.h"

namespace rtsp {

int CRTSPScale::Decode(const char* text, int length)
{
    Clear();
    int i = SkipLWS(text, length);
    int start = i;
    if (i < length && text[i] == '-') ++i;
    while (i < length && IsDigit(static_cast<unsigned char>(text[i]))) ++i;
    if (i < length && text[i] == '.') {
        ++i;
        while (i < length && IsDigit(static_cast<unsigned char>(text[i]))) ++i;
    }
    // The number must be followed by another byte, such as the CR.
    if (i >= length) return kDecodeFailed;
    // The digits are copied because strtof needs NUL-terminated text, which the length-bounded
    // input does not promise.
    m_fScale = strtof(std::string(text + start, static_cast<size_t>(i - start)).c_str(), nullptr);
    return i;
}

std::string CRTSPScale::EncodeValue() const
{
    char buf[64];
    // Rounds to one decimal, so 1.26 is written as "1.3".
    snprintf(buf, sizeof(buf), "%2.1f", static_cast<double>(m_fScale));
    return buf;
}

void CRTSPScale::Clear()
{
    CRTSPHeader::Clear();
    m_fScale = 1.0f;
}

}  // namespace rtsp
