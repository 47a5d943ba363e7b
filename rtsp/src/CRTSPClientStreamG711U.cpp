/*
 * Sets up the shared audio stream for mu-law: an 8000 Hz RTP clock, the PCMU code and a mu-law
 * codec.
 */
#include "CRTSPClientStreamG711U.h"

#include "CG711CodecCapability.h"
#include "RTSPDefs.h"

namespace rtsp {

CRTSPClientStreamG711U::CRTSPClientStreamG711U()
{
    m_nClockRate = 8000;
    m_nCodecFourCC = FourCC("PCMU");
}

std::unique_ptr<CCodecCapability> CRTSPClientStreamG711U::MakeCapability() const
{
    return std::make_unique<CG711CodecCapability>(CG711CodecCapability::LAW_U, 160);
}

}  // namespace rtsp
