#pragma once

#include "CRTSPClientStreamAudio.h"

namespace rtsp {

// G.722.1 audio at 16000 Hz; the bit rate comes from the fmtp "bitrate" (RFC 5577),
// else 24000, and each payload plays every whole frame it holds.
class CRTSPClientStreamG7221 : public CRTSPClientStreamAudio {
public:
    CRTSPClientStreamG7221();

protected:
    std::unique_ptr<CCodecCapability> MakeCapability() const override;
    int PcmCapacity(int payloadLength) const override;
};

}  // namespace rtsp
