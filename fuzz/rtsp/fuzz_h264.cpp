// The H.264 depacketiser fed a sequence of packets: each is a 16-bit big-endian
// length and that many bytes.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "CRTSPClientStreamH264.h"

using namespace rtsp;

namespace {
// Reads every 997th byte, the first included, so that a frame whose length overstates its buffer
// can be caught by a memory checker. The volatile sink keeps the reads from being optimised away.
void Consume(void*, int, const uint8_t* data, int length, uint32_t)
{
    volatile uint8_t sink = 0;
    for (int i = 0; i < length; i += 997) sink = sink + data[i];
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CRTSPClientStreamH264 stream;
    stream.m_pfnRawFrame = &Consume;
    stream.m_bDelivering = true;
    // The two low bits of the first byte are independent switches: 3 turns the sequence check off
    // and also supplies parameter sets.
    if (size > 0 && (data[0] & 1)) stream.m_bCheckSeq = false;
    if (size > 0 && (data[0] & 2)) stream.SetFmtp("packetization-mode=1;sprop-parameter-sets=Z0IAHpWoKA9puAgICBA=,aM48gA==");
    // Packets start after the switch byte. A single byte left at the end is too short for a length
    // and ends the loop.
    size_t pos = 1;
    while (pos + 2 <= size) {
        size_t length = (static_cast<size_t>(data[pos]) << 8) | data[pos + 1];
        pos += 2;
        // A length beyond the input is cut to what remains, so a truncated last packet is still
        // fed.
        if (length > size - pos) length = size - pos;
        std::vector<uint8_t> packet(data + pos, data + pos + length);
        stream.OnRTPPacket(packet.data(), static_cast<int>(packet.size()));
        stream.DeliverFrames();
        pos += length;
    }
    return 0;
}
