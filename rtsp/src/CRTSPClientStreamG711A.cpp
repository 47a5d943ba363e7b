/*
 * Sets up the shared audio stream for A-law: an 8000 Hz RTP clock, the PCMA code and an A-law
 * codec.
 */
#include "CRTSPClientStreamG711A.h"

#include "CG711CodecCapability.h"
#include "RTSPDefs.h"

namespace rtsp {

CRTSPClientStreamG711A::CRTSPClientStreamG711A()
{
    m_nClockRate = 8000;
    m_nCodecFourCC = FourCC("PCMA");
}

std::unique_ptr<CCodecCapability> CRTSPClientStreamG711A::MakeCapability() const
{
    return std::make_unique<CG711CodecCapability>(CG711CodecCapability::LAW_A, 160);
}

}  // namespace rtsp
