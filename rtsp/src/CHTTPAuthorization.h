#pragma once

#include "CHTTPHeader.h"

namespace rtsp {

// An Authorization header; Digest parameters live in the parameter list.
class CHTTPAuthorization : public CHTTPHeader {
public:
    int Decode(const char* text, int length) override;
    std::string Encode() const override;

    std::string m_strCredentials;
    std::string m_strScheme = "Digest";
};

}  // namespace rtsp
