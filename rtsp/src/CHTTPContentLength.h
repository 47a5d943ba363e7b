/*
 * Keeps the body length of a message as an unsigned 32-bit number, 0 until one is decoded.
 */
#pragma once

#include <cstdint>

#include "CHTTPHeader.h"

namespace rtsp {

class CHTTPContentLength : public CHTTPHeader {
public:
    int Decode(const char* text, int length) override;
    std::string Encode() const override { return "Content-Length: " + std::to_string(m_nLength); }
    void Clear() override;

    uint32_t m_nLength = 0;
};

}  // namespace rtsp
