#pragma once

#include <cstdint>

#include "CRTSPHeader.h"

namespace rtsp {

class CRTSPCSeq : public CRTSPHeader {
public:
    int Decode(const char* text, int length) override;
    std::string EncodeValue() const override;
    void Clear() override;

    // Reads a decimal number up to a space, tab, CR or LF; -1 when the text ends first.
    static int DecodeNumber(const char* text, int length, int32_t& number);

    int32_t m_nSeq = 0;

protected:
    std::string HeaderName() const override { return "CSeq"; }
};

}  // namespace rtsp
