/*
 * Carries the User-Agent header's product text, which EncodeValue returns unchanged; a null given
 * to SetUserAgent is stored as empty text.
 */
#pragma once

#include "CHTTPHeader.h"

namespace rtsp {

class CUserAgent : public CHTTPHeader {
public:
    int Decode(const char* text, int length) override;
    std::string EncodeValue() const override { return m_strUserAgent; }
    void Clear() override;

    void SetUserAgent(const char* userAgent) { m_strUserAgent = userAgent ? userAgent : ""; }

    std::string m_strUserAgent;

protected:
    std::string HeaderName() const override { return "User-Agent"; }
};

}  // namespace rtsp
