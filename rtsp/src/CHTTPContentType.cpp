/*
 * Reads a Content-Type value as type, slash, subtype and parameters, with white space allowed
 * before the slash.
 */
#include "CHTTPContentType.h"

#include "RTSPDefs.h"
#include "TextUtil.h"

namespace rtsp {

int CHTTPContentType::Decode(const char* text, int length)
{
    Clear();
    int i = 0;
    while (i < length && IsTokenChar(static_cast<unsigned char>(text[i]))) ++i;
    m_strType.assign(text, static_cast<size_t>(i));
    i += SkipLWS(text + i, length - i);
    // The slash is required, so "audio" alone fails; a space right after it would leave the
    // subtype empty.
    if (i >= length || text[i] != '/') return kDecodeFailed;
    int start = ++i;
    while (i < length && IsTokenChar(static_cast<unsigned char>(text[i]))) ++i;
    m_strSubtype.assign(text + start, static_cast<size_t>(i - start));
    int used = DecodeParams(text + i, length - i);
    return used < 0 ? kDecodeFailed : i + used;
}

void CHTTPContentType::Clear()
{
    CHTTPHeader::Clear();
    m_strType.clear();
    m_strSubtype.clear();
}

}  // namespace rtsp
