/*
 * Reads one option tag with the scanner in CRTSPRequire, keeping ';' as part of the tag.
 */
#include "CRTSPPipelinedRequests.h"

#include "CRTSPRequire.h"

namespace rtsp {

int CRTSPPipelinedRequests::Decode(const char* text, int length)
{
    return CRTSPRequire::DecodeTag(text, length, true, m_strTag);
}

void CRTSPPipelinedRequests::Clear()
{
    CRTSPHeader::Clear();
    m_strTag.clear();
}

}  // namespace rtsp
