/*
 * Splits a response's first line into version, numeric code and reason, and requires CR LF inside
 * the text.
 */
#include "CRTSPStatusLine.h"

#include "RTSPDefs.h"
#include "TextUtil.h"

namespace rtsp {

void CRTSPStatusLine::Clear()
{
    CRTSPHeader::Clear();
    m_nCode = 0;
    m_strVersion.clear();
    m_strReason.clear();
}

int CRTSPStatusLine::Decode(const char* text, int length)
{
    Clear();
    int i = FindWordEnd(text, length);
    if (i < 0) return kDecodeFailed;
    m_strVersion.assign(text, static_cast<size_t>(i));
    int start = ++i;
    while (i < length && text[i] != ' ' && text[i] != '\t' && text[i] != '\r' && text[i] != '\n') ++i;
    if (i >= length) return kDecodeFailed;
    m_nCode = static_cast<int32_t>(ParseDecimal(text + start, i - start));
    if (text[i] == ' ' || text[i] == '\t') ++i;
    start = i;
    while (i + 1 < length && !(text[i] == '\r' && text[i + 1] == '\n')) ++i;
    // A lone CR stays in the reason; only CR LF ends it. In "RTSP/1.0 200 OK\r\n" the reason
    // starts at 13 and 15 is returned.
    if (i + 1 >= length) return kDecodeFailed;
    m_strReason.assign(text + start, static_cast<size_t>(i - start));
    return i;
}

}  // namespace rtsp
