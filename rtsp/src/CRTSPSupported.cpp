/*
 * Keeps one option tag, read by CRTSPRequire's scanner with ';' accepted as tag text.
 */
#include "CRTSPSupported.h"

#include "CRTSPRequire.h"

namespace rtsp {

int CRTSPSupported::Decode(const char* text, int length)
{
    return CRTSPRequire::DecodeTag(text, length, true, m_strTag);
}

void CRTSPSupported::Clear()
{
    CRTSPHeader::Clear();
    m_strTag.clear();
}

}  // namespace rtsp
