/*
 * Builds packets as plain byte vectors, independently of the RTP classes under test, so an
 * expected packet doesn't inherit their mistakes. Tests join headers, start codes and payloads
 * with Concat and then alter single bytes.
 */
#pragma once

// Builds RTP packets byte by byte for the stream tests.
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <vector>

namespace rtsp_test {

using Bytes = std::vector<uint8_t>;

// The first byte, 0x80, means version 2 with no padding, extension or CSRCs. payloadType must stay
// below 128, or it would set the marker bit.
inline Bytes RtpPacket(uint16_t seq, uint32_t timestamp, const Bytes& payload, uint8_t payloadType = 96,
                       uint32_t ssrc = 0x11223344, bool marker = false)
{
    Bytes p = {0x80, static_cast<uint8_t>((marker ? 0x80 : 0) | payloadType), static_cast<uint8_t>(seq >> 8),
               static_cast<uint8_t>(seq),
               static_cast<uint8_t>(timestamp >> 24), static_cast<uint8_t>(timestamp >> 16),
               static_cast<uint8_t>(timestamp >> 8), static_cast<uint8_t>(timestamp),
               static_cast<uint8_t>(ssrc >> 24), static_cast<uint8_t>(ssrc >> 16), static_cast<uint8_t>(ssrc >> 8),
               static_cast<uint8_t>(ssrc)};
    p.resize(12 + payload.size());
    // An empty vector's data() may be null, which memcpy must not be given even for zero bytes.
    if (!payload.empty()) memcpy(p.data() + 12, payload.data(), payload.size());
    return p;
}

inline Bytes Concat(std::initializer_list<Bytes> parts)
{
    Bytes out;
    for (const Bytes& b : parts) {
        size_t at = out.size();
        out.resize(at + b.size());
        if (!b.empty()) memcpy(out.data() + at, b.data(), b.size());
    }
    return out;
}

inline const Bytes kStartCode = {0, 0, 0, 1};

}  // namespace rtsp_test
