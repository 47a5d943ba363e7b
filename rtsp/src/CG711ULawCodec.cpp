/*
 * Converts between 16-bit samples and µ-law bytes by arithmetic; Decode passes DecodeSample to the
 * inherited DecodeEach.
 */
#include "CG711ULawCodec.h"

namespace rtsp {

uint8_t CG711ULawCodec::EncodeSample(int16_t sample)
{
    static const int kSegmentEnd[8] = {63, 127, 255, 511, 1023, 2047, 4095, 8191};
    int v = sample >> 2;
    int mask = 0xFF;
    if (v < 0) {
        v = -v;
        mask = 0x7F;
    }
    if (v > 8159) v = 8159;
    // The bias puts the lowest magnitude in segment 0: sample 0 gives 33, segment 0 and code 0xFF,
    // which DecodeSample turns back into 0x84 - 0x84 = 0.
    v += 33;
    int segment = 0;
    while (segment < 8 && v > kSegmentEnd[segment]) ++segment;
    if (segment >= 8) return static_cast<uint8_t>(0x7F ^ mask);
    return static_cast<uint8_t>(((segment << 4) | ((v >> (segment + 1)) & 0x0F)) ^ mask);
}

int16_t CG711ULawCodec::DecodeSample(uint8_t code)
{
    int u = ~code & 0xFF;
    int t = (((u & 0x0F) << 3) + 0x84) << ((u & 0x70) >> 4);
    return static_cast<int16_t>((u & 0x80) ? 0x84 - t : t - 0x84);
}

bool CG711ULawCodec::Decode(const uint8_t* in, int length, int16_t* out, int* outLength)
{
    return DecodeEach(in, length, out, outLength, &CG711ULawCodec::DecodeSample);
}

}  // namespace rtsp
