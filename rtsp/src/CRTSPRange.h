/*
 * Header whose value is held and encoded by a Range; the class itself adds the name and whitespace
 * handling.
 */
#pragma once

#include "CRTSPHeader.h"
#include "Range.h"

namespace rtsp {

class CRTSPRange : public CRTSPHeader {
public:
    int Decode(const char* text, int length) override;
    std::string EncodeValue() const override { return m_range.Encode(); }
    void Clear() override;

    Range m_range;

protected:
    std::string HeaderName() const override { return "Range"; }
};

}  // namespace rtsp
