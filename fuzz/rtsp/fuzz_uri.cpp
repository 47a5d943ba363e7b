/*
 * Decodes the input as a URI, traps if it reports using too much, then runs both encoders whatever
 * the result.
 */
#include <cstddef>
#include <cstdint>

#include "CURI.h"

using namespace rtsp;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CURI uri;
    int used = uri.Decode(reinterpret_cast<const char*>(data), static_cast<int>(size));
    if (used > static_cast<int>(size)) __builtin_trap();
    uri.Encode();
    uri.EncodeRTSP();
    return 0;
}
