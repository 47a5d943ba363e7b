#pragma once

#include "CCodecModule.h"

namespace rtsp {

// The codec module's decoders, over libavcodec and libswscale.
class CAvCodecModule : public CCodecModule {
public:
    std::unique_ptr<CVideoDecoder> CreateH264() override;
    bool HasSiren() override;
    std::unique_ptr<CAudioFrameDecoder> CreateSiren(int sampleRate) override;
};

}  // namespace rtsp
