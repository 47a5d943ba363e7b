#pragma once

#include "CRTSPClientStreamAudio.h"

namespace rtsp {

// G.711 PCMU audio at 8000 Hz.
class CRTSPClientStreamG711U : public CRTSPClientStreamAudio {
public:
    CRTSPClientStreamG711U();

protected:
    std::unique_ptr<CCodecCapability> MakeCapability() const override;
};

}  // namespace rtsp
