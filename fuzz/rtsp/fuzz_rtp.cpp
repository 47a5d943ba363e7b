/*
 * Decodes one packet, checks the reported sizes against the input and encodes the packet again.
 */
#include <cstddef>
#include <cstdint>
#include <vector>

#include "RTPDataFrame.h"

using namespace rtsp;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Exactly the received bytes, so any read beyond them is caught.
    std::vector<uint8_t> packet(data, data + size);
    RTPDataFrame frame;
    int result = frame.Decode(packet.data(), static_cast<int>(packet.size()));
    if (result >= 0) {
        // Header and remainder must add up to the whole input; the payload may be shorter than the
        // remainder but not longer.
        if (frame.m_nHeaderLen + result != static_cast<int>(size) || frame.PayloadLength() > result) __builtin_trap();
        std::vector<uint8_t> out(static_cast<size_t>(12 + frame.PayloadLength()));
        // With no CSRC entries the output is the 12-byte fixed header plus the payload: 160
        // payload bytes must encode to exactly 172.
        frame.m_nCSRCCount = 0;
        if (frame.Encode(out.data(), static_cast<int>(out.size())) != static_cast<int>(out.size())) __builtin_trap();
    }
    return 0;
}
