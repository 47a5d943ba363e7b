/*
 * Reads a single method token, stopping at the first byte that cannot belong to one.
 */
#include "CHTTPPublic.h"

#include "TextUtil.h"

namespace rtsp {

int CHTTPPublic::Decode(const char* text, int length)
{
    m_strMethod.clear();
    int i = 0;
    while (i < length && IsTokenChar(static_cast<unsigned char>(text[i]))) ++i;
    // Text that starts with another byte gives an empty method and 0, not a failure.
    m_strMethod.assign(text, static_cast<size_t>(i));
    return i;
}

void CHTTPPublic::Clear()
{
    CHTTPHeader::Clear();
    m_strMethod.clear();
}

}  // namespace rtsp
