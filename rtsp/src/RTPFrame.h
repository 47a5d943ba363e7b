#pragma once

#include <cstdint>

namespace rtsp {

// An RTP packet that can be read from and written to the wire.
class RTPFrame {
public:
    virtual ~RTPFrame() = default;
    // Reads a packet; returns the bytes after the header, or -1.
    virtual int Decode(const uint8_t* bytes, int length) = 0;
    // Writes the packet; returns its length, or -1 when it does not fit.
    virtual int Encode(uint8_t* buffer, int capacity) const = 0;
};

}  // namespace rtsp
