#pragma once

#include "CAudioCodecCapability.h"

namespace rtsp {

// G.711 A-law (payload 8, "PCMA") or µ-law (payload 0, "PCMU") at 8000 Hz, mono.
class CG711CodecCapability : public CAudioCodecCapability {
public:
    enum { LAW_A = 0, LAW_U = 1 };

    CG711CodecCapability(int law, int samplesPerFrame);

    std::unique_ptr<CCodec> CreateCodec(int mode) const override;

    int m_nLaw;
};

}  // namespace rtsp
