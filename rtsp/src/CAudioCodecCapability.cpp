/*
 * Fills in the payload description for an audio codec and writes its rtpmap text.
 */
#include "CAudioCodecCapability.h"

namespace rtsp {

CAudioCodecCapability::CAudioCodecCapability(const std::string& payloadType, const std::string& name,
                                             int sampleRate, int bits, int channels, int samplesPerFrame)
    : m_nBitsPerSample(bits), m_nChannels(channels), m_nSampleRate(sampleRate), m_nSamplesPerFrame(samplesPerFrame)
{
    m_strPayloadType = payloadType;
    m_strEncodingName = name;
    m_strMediaType = "audio";
    // The RTP clock is taken to run at the sampling rate.
    m_nClockRate = sampleRate;
}

std::string CAudioCodecCapability::RtpmapText() const
{
    std::string text = m_strPayloadType;
    text.append(1, ' ').append(m_strEncodingName).append(1, '/').append(std::to_string(m_nClockRate));
    // Two channels turn "96 L16/44100" into "96 L16/44100/2"; with one channel the suffix is left
    // out.
    if (m_nChannels > 1) text.append(1, '/').append(std::to_string(m_nChannels));
    return text;
}

}  // namespace rtsp
