#pragma once

#include "CAudioCodec.h"

namespace rtsp {

// G.711 A-law (ITU-T G.711) by its bit formulas.
class CG711ALawCodec : public CAudioCodec {
public:
    explicit CG711ALawCodec(int mode) : CAudioCodec(mode) {}

    static uint8_t EncodeSample(int16_t sample);
    static int16_t DecodeSample(uint8_t code);
    bool Decode(const uint8_t* in, int length, int16_t* out, int* outLength) override;
};

}  // namespace rtsp
