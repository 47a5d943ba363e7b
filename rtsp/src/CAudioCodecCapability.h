#pragma once

#include "CCodecCapability.h"

namespace rtsp {

// An audio codec's capability: its PCM format beside the payload description.
class CAudioCodecCapability : public CCodecCapability {
public:
    CAudioCodecCapability(const std::string& payloadType, const std::string& name, int sampleRate, int bits,
                          int channels, int samplesPerFrame);

    std::unique_ptr<CCodec> CreateCodec(int) const override { return nullptr; }
    // "8 PCMA/8000": payload, name, clock, and "/" with the channels when above 1.
    std::string RtpmapText() const override;

    int m_nBitsPerSample;
    int m_nChannels;
    int m_nSampleRate;
    int m_nSamplesPerFrame;
};

}  // namespace rtsp
