/*
 * Splits an Accept value into type, subtype and parameters, and fails when no stop byte ends the
 * type or subtype.
 */
#include "CHTTPAccept.h"

#include "RTSPDefs.h"
#include "TextUtil.h"

namespace rtsp {

int CHTTPAccept::Decode(const char* text, int length)
{
    Clear();
    int end = FindStop(text, length, 0, "\t\n\r /;");
    if (end < 0) return kDecodeFailed;
    m_strType.assign(text, static_cast<size_t>(end));
    int i = end + SkipLWS(text + end, length - end);
    // The slash may be missing: "audio mpeg;" still gives type "audio" and subtype "mpeg".
    if (i < length && text[i] == '/') ++i;
    i += SkipLWS(text + i, length - i);
    end = FindStop(text, length, i, "\t\n\r ,;");
    if (end < 0) return kDecodeFailed;
    m_strSubtype.assign(text + i, static_cast<size_t>(end - i));
    int used = DecodeParams(text + end, length - end);
    return used < 0 ? kDecodeFailed : end + used;
}

void CHTTPAccept::Clear()
{
    CHTTPHeader::Clear();
    m_strType.clear();
    m_strSubtype.clear();
}

}  // namespace rtsp
