/*
 * Keeps the base URI of a message body in a CURI, which does both the parsing and the writing.
 */
#pragma once

#include "CHTTPHeader.h"
#include "CURI.h"

namespace rtsp {

class CHTTPContentBase : public CHTTPHeader {
public:
    int Decode(const char* text, int length) override;
    std::string EncodeValue() const override { return m_uri.Encode(); }
    void Clear() override;

    CURI m_uri;

protected:
    std::string HeaderName() const override { return "Content-Base"; }
};

}  // namespace rtsp
