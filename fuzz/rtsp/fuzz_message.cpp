/*
 * Decodes the input as one message, traps if more bytes are reported used than were given, and
 * runs the message's own encoding through a second decoder. The two messages are not compared.
 */
#include <cstddef>
#include <cstdint>

#include "CRTSPMessage.h"

using namespace rtsp;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CRTSPMessage message;
    int used = message.Decode(reinterpret_cast<const char*>(data), static_cast<int>(size));
    if (used > static_cast<int>(size)) __builtin_trap();
    std::string encoded = message.Encode();
    CRTSPMessage again;
    again.Decode(encoded.data(), static_cast<int>(encoded.size()));
    return 0;
}
