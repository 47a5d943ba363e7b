/*
 * Header holding one float, which is 1.0 until a value is decoded and again after Clear.
 */
#pragma once

#include "CRTSPHeader.h"

namespace rtsp {

class CRTSPScale : public CRTSPHeader {
public:
    int Decode(const char* text, int length) override;
    std::string EncodeValue() const override;
    void Clear() override;

    float m_fScale = 1.0f;

protected:
    std::string HeaderName() const override { return "Scale"; }
};

}  // namespace rtsp
