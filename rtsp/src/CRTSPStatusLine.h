#pragma once

#include <cstdint>

#include "CRTSPHeader.h"

namespace rtsp {

// Version, status code and reason of a response.
class CRTSPStatusLine : public CRTSPHeader {
public:
    // Returns the offset of the CR that ends the line, or -1.
    int Decode(const char* text, int length) override;
    std::string EncodeValue() const override { return std::string(); }
    void Clear() override;

    void SetVersion(const char* version) { m_strVersion = version ? version : "RTSP/1.0"; }
    void SetReason(const char* reason) { m_strReason = reason ? reason : ""; }

    int32_t m_nCode = 0;
    std::string m_strVersion;
    std::string m_strReason;
};

}  // namespace rtsp
