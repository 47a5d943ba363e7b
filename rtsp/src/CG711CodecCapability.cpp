/*
 * Describes G.711 for one law and builds the codec that matches it, passing on the capability's
 * frame and sample settings.
 */
#include "CG711CodecCapability.h"

#include "CG711ALawCodec.h"
#include "CG711ULawCodec.h"

namespace rtsp {

CG711CodecCapability::CG711CodecCapability(int law, int samplesPerFrame)
    : CAudioCodecCapability(law == LAW_A ? "8" : "0", law == LAW_A ? "PCMA" : "PCMU", 8000, 16, 1, samplesPerFrame),
      m_nLaw(law)
{
}

std::unique_ptr<CCodec> CG711CodecCapability::CreateCodec(int mode) const
{
    std::unique_ptr<CAudioCodec> codec;
    // A law other than these two gets null here, though the constructor describes it as PCMU.
    if (m_nLaw == LAW_A) codec = std::make_unique<CG711ALawCodec>(mode);
    else if (m_nLaw == LAW_U) codec = std::make_unique<CG711ULawCodec>(mode);
    else return nullptr;
    codec->SetFormat(m_nSamplesPerFrame, m_nChannels, m_nSampleRate, m_nBitsPerSample);
    return codec;
}

}  // namespace rtsp
