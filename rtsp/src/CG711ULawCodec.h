#pragma once

#include "CAudioCodec.h"

namespace rtsp {

// G.711 µ-law (ITU-T G.711) by its bit formulas.
class CG711ULawCodec : public CAudioCodec {
public:
    explicit CG711ULawCodec(int mode) : CAudioCodec(mode) {}

    static uint8_t EncodeSample(int16_t sample);
    static int16_t DecodeSample(uint8_t code);
    bool Decode(const uint8_t* in, int length, int16_t* out, int* outLength) override;
};

}  // namespace rtsp
