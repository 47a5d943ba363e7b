#pragma once

#include "CRTSPHeader.h"

namespace rtsp {

// A header the message does not know: its name as received and its raw value.
class CRTSPUnknown : public CRTSPHeader {
public:
    int Decode(const char* text, int length) override;
    std::string EncodeValue() const override { return m_strValue; }
    void Clear() override;
};

}  // namespace rtsp
