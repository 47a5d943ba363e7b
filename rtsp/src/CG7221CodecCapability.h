#pragma once

#include "CAudioCodecCapability.h"

namespace rtsp {

// G.722.1 ("G7221"): 16 bits, samples per frame = sample rate / 50.
class CG7221CodecCapability : public CAudioCodecCapability {
public:
    CG7221CodecCapability(const std::string& payloadType, int bandwidth, int sampleRate, int channels, int bitRate);

    std::unique_ptr<CCodec> CreateCodec(int mode) const override;

    int m_nBitRate;
    int m_nBandwidth;
};

}  // namespace rtsp
