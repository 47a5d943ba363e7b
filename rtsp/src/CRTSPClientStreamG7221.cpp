/*
 * Sets up the shared audio stream for G.722.1 and sizes its PCM buffer by the whole frames in a
 * payload.
 */
#include "CRTSPClientStreamG7221.h"

#include "CG7221Codec.h"
#include "CG7221CodecCapability.h"
#include "RTSPDefs.h"

namespace rtsp {

CRTSPClientStreamG7221::CRTSPClientStreamG7221()
{
    m_nClockRate = 16000;
    m_nCodecFourCC = FourCC("7221");
}

std::unique_ptr<CCodecCapability> CRTSPClientStreamG7221::MakeCapability() const
{
    return std::make_unique<CG7221CodecCapability>("121", 7000, 16000, 1, 24000);
}

int CRTSPClientStreamG7221::PcmCapacity(int payloadLength) const
{
    const auto* codec = static_cast<const CG7221Codec*>(m_pCodec.get());
    if (!codec || codec->FrameBytes() <= 0) return 0;
    // The division drops a partial frame: with 60-byte frames of 320 samples, 130 bytes give 2
    // frames, 1280 PCM bytes.
    int frames = payloadLength / codec->FrameBytes();
    return frames * codec->m_nSamplesPerFrame * 2;
}

}  // namespace rtsp
