#pragma once

#include <memory>
#include <string>

#include "CCodec.h"

namespace rtsp {

// What a codec is (name, media type, payload type, clock); makes codec instances
// and gives the SDP rtpmap text.
class CCodecCapability {
public:
    CCodecCapability() = default;
    virtual ~CCodecCapability() = default;

    virtual std::unique_ptr<CCodec> CreateCodec(int mode) const = 0;
    virtual std::string RtpmapText() const = 0;
    virtual void Assign(const CCodecCapability& other);

    std::string m_strEncodingName;
    std::string m_strMediaType = "audio";
    std::string m_strPayloadType;
    int m_nClockRate = 0;
};

}  // namespace rtsp
