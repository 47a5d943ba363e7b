/*
 * Declares a header that holds one 32-bit number, zero until Decode reads one and again after
 * Clear.
 */
#pragma once

#include <cstdint>

#include "CRTSPHeader.h"

namespace rtsp {

class CRTSPBandwidth : public CRTSPHeader {
public:
    int Decode(const char* text, int length) override;
    std::string EncodeValue() const override;
    void Clear() override;

    int32_t m_nBandwidth = 0;

protected:
    std::string HeaderName() const override { return "Bandwidth"; }
};

}  // namespace rtsp
