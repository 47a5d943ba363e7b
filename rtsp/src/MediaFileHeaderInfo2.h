#pragma once

#include <cstdint>

#include "RTSPDefs.h"

namespace rtsp {

// Header of a recording file: 36 bytes, numbers big-endian, tags as four characters
// (a codec tag's first letter in the lowest byte, as the streams keep it).
struct MediaFileHeaderInfo2 {
    static constexpr int kSize = 36;
    static constexpr uint32_t kMagic = FourCC("ZOVA");

    uint32_t nMagic = 0;
    uint32_t nVideoTag = 0;
    uint32_t nAudioTag = 0;
    uint16_t nWidth = 0;
    uint16_t nHeight = 0;
    uint16_t reserved[8] = {};
    uint32_t nDuration = 0;  // whole seconds

    void Encode(uint8_t out[kSize]) const;
    void Decode(const uint8_t in[kSize]);

    // Four characters as the file holds them, and back.
    static void PutTag(uint8_t* out, uint32_t tag);
    static uint32_t GetTag(const uint8_t* in);
    static void PutUInt32(uint8_t* out, uint32_t value);
    static uint32_t GetUInt32(const uint8_t* in);
};

}  // namespace rtsp
