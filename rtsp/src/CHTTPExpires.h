/*
 * Passes the Expires value to a CHTTPDate for reading and writing; Decode leaves the inherited
 * fields untouched.
 */
#pragma once

#include "CHTTPDate.h"
#include "CHTTPHeader.h"

namespace rtsp {

class CHTTPExpires : public CHTTPHeader {
public:
    int Decode(const char* text, int length) override { return m_date.Decode(text, length); }
    std::string Encode() const override { return "Expires: " + m_date.EncodeValue(); }
    void Clear() override;

    CHTTPDate m_date;
};

}  // namespace rtsp
