/*
 * Declares a challenge whose parameters sit in plain public strings; an empty string stands for an
 * absent parameter and is left out when the line is written.
 */
#pragma once

#include "CHTTPHeader.h"
#include "CHTTPWWWAuthenticate.h"

namespace rtsp {

// A Proxy-Authenticate challenge; every value must be quoted.
class CHTTPProxyAuthenticate : public CHTTPHeader {
public:
    int Decode(const char* text, int length) override;
    std::string Encode() const override { return "Proxy-Authenticate: " + EncodeValue(); }
    std::string EncodeValue() const override;
    void Clear() override;

    std::string m_strRealm;
    std::string m_strDomain;
    std::string m_strNonce;
    std::string m_strOpaque;
    std::string m_strStale;
    std::string m_strAlgorithm;
    std::string m_strQop;
    std::string m_strExtraValue;
    std::string m_strExtraName;

private:
    // The pointers lead into this object and must not outlive it.
    CHTTPWWWAuthenticate::Fields MyFields() const;
};

}  // namespace rtsp
