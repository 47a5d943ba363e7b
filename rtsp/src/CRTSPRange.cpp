/*
 * Lets Range parse the value and skips whitespace on both sides of it.
 */
#include "CRTSPRange.h"

#include "RTSPDefs.h"
#include "TextUtil.h"

namespace rtsp {

int CRTSPRange::Decode(const char* text, int length)
{
    Clear();
    int i = SkipLWS(text, length);
    int used = m_range.Decode(text + i, length - i);
    // Zero bytes used means no range was read, so it fails too.
    if (used <= 0) return kDecodeFailed;
    i += used;
    return i + SkipLWS(text + i, length - i);
}

void CRTSPRange::Clear()
{
    CRTSPHeader::Clear();
    m_range.Clear();
}

}  // namespace rtsp
