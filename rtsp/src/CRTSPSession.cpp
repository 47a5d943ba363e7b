#include "CRTSPSession.h"

#include "TextUtil.h"

int CRTSPSession::Decode(const char* text, int length)
{
    Clear();
    int i = SkipLWS(text, length);
    int end = FindStop(text, length, i, ";\r\n");
    if (end < 0) return -1;
    m_strSession.assign(text + i, static_cast<size_t>(end - i));
    if (text[end] != ';') return end;
    int used = DecodeParams(text + end, length - end);
    return used < 0 ? -1 : end + used;
}

std::string CRTSPSession::EncodeValue() const { return m_strSession + EncodeParams(); }

void CRTSPSession::Clear()
{
    CRTSPHeader::Clear();
    m_strSession.clear();
}
