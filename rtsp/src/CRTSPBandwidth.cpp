/*
 * Handles a plain number header with the number parser of CRTSPCSeq; the value is written with a
 * blank after it.
 */
#include "CRTSPBandwidth.h"

#include "CRTSPCSeq.h"

namespace rtsp {

int CRTSPBandwidth::Decode(const char* text, int length)
{
    return CRTSPCSeq::DecodeNumber(text, length, m_nBandwidth);
}

std::string CRTSPBandwidth::EncodeValue() const { return std::to_string(m_nBandwidth) + " "; }

void CRTSPBandwidth::Clear()
{
    CRTSPHeader::Clear();
    m_nBandwidth = 0;
}

}  // namespace rtsp
