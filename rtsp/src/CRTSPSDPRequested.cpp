/*
 * Stores one option tag, using CRTSPRequire's scanner with ';' allowed in the tag.
 */
#include "CRTSPSDPRequested.h"

#include "CRTSPRequire.h"

namespace rtsp {

int CRTSPSDPRequested::Decode(const char* text, int length)
{
    return CRTSPRequire::DecodeTag(text, length, true, m_strTag);
}

void CRTSPSDPRequested::Clear()
{
    CRTSPHeader::Clear();
    m_strTag.clear();
}

}  // namespace rtsp
