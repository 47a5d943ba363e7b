/*
 * Splits the value at the first ';' into the identifier and parameters, leaving the latter to
 * inherited code.
 */
#include "CRTSPSession.h"

#include "RTSPDefs.h"
#include "TextUtil.h"

namespace rtsp {

int CRTSPSession::Decode(const char* text, int length)
{
    Clear();
    int i = SkipLWS(text, length);
    int end = FindStop(text, length, i, ";\r\n");
    if (end < 0) return kDecodeFailed;
    m_strSession.assign(text + i, static_cast<size_t>(end - i));
    if (text[end] != ';') return end;
    // The parameter text starts at the ';' itself, and its count is relative to end: 2 plus 11
    // gives 13.
    int used = DecodeParams(text + end, length - end);
    return used < 0 ? kDecodeFailed : end + used;
}

std::string CRTSPSession::EncodeValue() const { return m_strSession + EncodeParams(); }

void CRTSPSession::Clear()
{
    CRTSPHeader::Clear();
    m_strSession.clear();
}

}  // namespace rtsp
