/*
 * Reads and clears one option tag, leaving the parsing to DecodeTag of CRTSPRequire.
 */
#include "CRTSPUnsupported.h"

#include "CRTSPRequire.h"

namespace rtsp {

int CRTSPUnsupported::Decode(const char* text, int length)
{
    return CRTSPRequire::DecodeTag(text, length, true, m_strTag);
}

void CRTSPUnsupported::Clear()
{
    CRTSPHeader::Clear();
    m_strTag.clear();
}

}  // namespace rtsp
