#pragma once

#include <cstdint>

#include "CRTSPHeader.h"

namespace rtsp {

// One item of an RTP-Info header.
class CRTSPRTPInfo : public CRTSPHeader {
public:
    int Decode(const char* text, int length) override;
    std::string EncodeValue() const override;
    void Clear() override;

    std::string m_strURL;
    int64_t m_nSeq = -1;      // 32-bit value, -1 when absent
    int64_t m_nRTPTime = -1;  // 32-bit value, -1 when absent

protected:
    std::string HeaderName() const override { return "RTP-Info"; }
};

}  // namespace rtsp
