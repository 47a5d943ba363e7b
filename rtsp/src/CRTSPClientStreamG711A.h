#pragma once

#include "CRTSPClientStreamAudio.h"

namespace rtsp {

// G.711 PCMA audio at 8000 Hz.
class CRTSPClientStreamG711A : public CRTSPClientStreamAudio {
public:
    CRTSPClientStreamG711A();

protected:
    std::unique_ptr<CCodecCapability> MakeCapability() const override;
};

}  // namespace rtsp
