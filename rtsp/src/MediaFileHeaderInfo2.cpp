/*
 * Converts a recording header between its fields and a fixed 36-byte block. Encode and Decode walk
 * the same offsets, so a change to one must be mirrored in the other. Tags go through the
 * lowest-byte-first helpers and numbers through the big-endian ones.
 */
#include "MediaFileHeaderInfo2.h"

namespace rtsp {

namespace media_file_header_detail {
void PutUInt16(uint8_t* out, uint16_t value)
{
    out[0] = static_cast<uint8_t>(value >> 8);
    out[1] = static_cast<uint8_t>(value);
}

uint16_t GetUInt16(const uint8_t* in) { return static_cast<uint16_t>(in[0] << 8 | in[1]); }
}  // namespace media_file_header_detail

void MediaFileHeaderInfo2::PutTag(uint8_t* out, uint32_t tag)
{
    // For "H264" the lowest byte, 'H', is written first, so the file shows the letters in reading
    // order.
    for (int i = 0; i < 4; ++i) out[i] = static_cast<uint8_t>(tag >> (8 * i));
}

uint32_t MediaFileHeaderInfo2::GetTag(const uint8_t* in)
{
    return static_cast<uint32_t>(in[0]) | static_cast<uint32_t>(in[1]) << 8 | static_cast<uint32_t>(in[2]) << 16
           | static_cast<uint32_t>(in[3]) << 24;
}

void MediaFileHeaderInfo2::PutUInt32(uint8_t* out, uint32_t value)
{
    // The shifts run 24, 16, 8, 0: a value of 258 becomes 00 00 01 02.
    for (int i = 0; i < 4; ++i) out[i] = static_cast<uint8_t>(value >> (24 - 8 * i));
}

uint32_t MediaFileHeaderInfo2::GetUInt32(const uint8_t* in)
{
    return static_cast<uint32_t>(in[0]) << 24 | static_cast<uint32_t>(in[1]) << 16 | static_cast<uint32_t>(in[2]) << 8
           | static_cast<uint32_t>(in[3]);
}

void MediaFileHeaderInfo2::Encode(uint8_t out[kSize]) const
{
    using namespace media_file_header_detail;
    PutTag(out, nMagic);
    PutTag(out + 4, nVideoTag);
    PutTag(out + 8, nAudioTag);
    PutUInt16(out + 12, nWidth);
    PutUInt16(out + 14, nHeight);
    // Eight 16-bit words fill bytes 16 to 31, which puts the duration at 32.
    for (int i = 0; i < 8; ++i) PutUInt16(out + 16 + 2 * i, reserved[i]);
    PutUInt32(out + 32, nDuration);
}

void MediaFileHeaderInfo2::Decode(const uint8_t in[kSize])
{
    using namespace media_file_header_detail;
    // The tag is stored without being compared to kMagic.
    nMagic = GetTag(in);
    nVideoTag = GetTag(in + 4);
    nAudioTag = GetTag(in + 8);
    nWidth = GetUInt16(in + 12);
    nHeight = GetUInt16(in + 14);
    for (int i = 0; i < 8; ++i) reserved[i] = GetUInt16(in + 16 + 2 * i);
    nDuration = GetUInt32(in + 32);
}

}  // namespace rtsp
