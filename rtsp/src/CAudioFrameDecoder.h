#pragma once

#include <cstdint>

namespace rtsp {

// An audio decoder of the codec module (CCodecModule): one coded frame in, float samples out.
class CAudioFrameDecoder {
public:
    virtual ~CAudioFrameDecoder() = default;

    // Sends one coded frame; false when it was refused.
    virtual bool Send(const uint8_t* frame, int length) = 0;
    // The next decoded frame: true with its samples (count 0 when they are not mono floats),
    // valid until the next call; false when none is left.
    virtual bool Receive(const float*& samples, int& count) = 0;
};

}  // namespace rtsp
