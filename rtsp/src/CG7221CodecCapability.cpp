/*
 * Describes a G.722.1 format and builds codecs from that description. A bandwidth or bit rate the
 * codec cannot take is not refused here; it shows when Open returns false.
 */
#include "CG7221CodecCapability.h"

#include "CG7221Codec.h"
#include "CLog.h"

namespace rtsp {

// At 16000 Hz a frame is 16000 / 50 = 320 samples, or 20 ms.
CG7221CodecCapability::CG7221CodecCapability(const std::string& payloadType, int bandwidth, int sampleRate,
                                             int channels, int bitRate)
    : CAudioCodecCapability(payloadType, "G7221", sampleRate, 16, channels, sampleRate / 50),
      m_nBitRate(bitRate),
      m_nBandwidth(bandwidth)
{
}

std::unique_ptr<CCodec> CG7221CodecCapability::CreateCodec(int mode) const
{
    CLog::Instance().Log(CLog::LEVEL_INFO, "%s,%d", "src/G7221CodecCapability", __LINE__);
    auto codec = std::make_unique<CG7221Codec>(mode, m_nBandwidth, m_nBitRate, m_nClockRate, m_strEncodingName);
    codec->SetFormat(m_nSamplesPerFrame, m_nChannels, m_nSampleRate, m_nBitsPerSample);
    CLog::Instance().Log(CLog::LEVEL_INFO, "%s,%d", "src/G7221CodecCapability", __LINE__);
    return codec;
}

}  // namespace rtsp
