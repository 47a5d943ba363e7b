/*
 * Decodes a session description and, when the result is positive, decodes its encoding again. It
 * then looks up the format parameters of each payload type mapped in the first description.
 */
#include <cstddef>
#include <cstdint>

#include "CSDPContent.h"

using namespace rtsp;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CSDPContent sdp;
    if (sdp.Decode(reinterpret_cast<const char*>(data), static_cast<int>(size)) > 0) {
        std::string encoded = sdp.Encode();
        CSDPContent again;
        again.Decode(encoded.data(), static_cast<int>(encoded.size()));
        for (const auto& media : sdp.m_listMedia)
            for (const auto& map : media.m_listRtpmaps) media.Getfmtp(map.m_strPayloadType.c_str());
    }
    return 0;
}
