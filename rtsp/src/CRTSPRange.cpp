#include "CRTSPRange.h"

#include "TextUtil.h"

int CRTSPRange::Decode(const char* text, int length)
{
    Clear();
    int i = SkipLWS(text, length);
    int used = m_range.Decode(text + i, length - i);
    if (used <= 0) return -1;
    i += used;
    return i + SkipLWS(text + i, length - i);
}

void CRTSPRange::Clear()
{
    CRTSPHeader::Clear();
    m_range.Clear();
}
