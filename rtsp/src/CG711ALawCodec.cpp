/*
 * Converts between 16-bit samples and A-law bytes by arithmetic, one sample at a time. Decode
 * passes DecodeSample to the inherited DecodeEach along with the buffers.
 */
#include "CG711ALawCodec.h"

namespace rtsp {

uint8_t CG711ALawCodec::EncodeSample(int16_t sample)
{
    static const int kSegmentEnd[8] = {31, 63, 127, 255, 511, 1023, 2047, 4095};
    int v = sample >> 3;
    int mask = 0xD5;
    if (v < 0) {
        mask = 0x55;
        // One's complement keeps the two signs apart around zero: sample -1 becomes 0 and encodes
        // as 0x55, while sample 0 encodes as 0xD5.
        v = -v - 1;
    }
    int segment = 0;
    while (segment < 8 && v > kSegmentEnd[segment]) ++segment;
    if (segment >= 8) return static_cast<uint8_t>(0x7F ^ mask);
    int shift = segment < 2 ? 1 : segment;
    return static_cast<uint8_t>(((segment << 4) | ((v >> shift) & 0x0F)) ^ mask);
}

int16_t CG711ALawCodec::DecodeSample(uint8_t code)
{
    int a = code ^ 0x55;
    int t = (a & 0x0F) << 4;
    int segment = (a >> 4) & 7;
    if (segment == 0) t += 8;
    else if (segment == 1) t += 0x108;
    else t = (t + 0x108) << (segment - 1);
    return static_cast<int16_t>((a & 0x80) ? t : -t);
}

bool CG711ALawCodec::Decode(const uint8_t* in, int length, int16_t* out, int* outLength)
{
    return DecodeEach(in, length, out, outLength, &CG711ALawCodec::DecodeSample);
}

}  // namespace rtsp
