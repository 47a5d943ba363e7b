#pragma once

#include "CRTSPHeader.h"

namespace rtsp {

// An option tag; ';' belongs to the tag.
class CRTSPUnsupported : public CRTSPHeader {
public:
    int Decode(const char* text, int length) override;
    std::string EncodeValue() const override { return m_strTag; }
    void Clear() override;

    std::string m_strTag;

protected:
    std::string HeaderName() const override { return "Unsupported"; }
};

}  // namespace rtsp
