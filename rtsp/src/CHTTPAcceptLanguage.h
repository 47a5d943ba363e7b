/*
 * Keeps one language range of an Accept-Language header and writes it back followed by the
 * inherited parameters, such as q.
 */
#pragma once

#include "CHTTPHeader.h"

namespace rtsp {

class CHTTPAcceptLanguage : public CHTTPHeader {
public:
    int Decode(const char* text, int length) override;
    std::string EncodeValue() const override { return m_strLanguage + EncodeParams(); }
    void Clear() override;

    std::string m_strLanguage;

protected:
    std::string HeaderName() const override { return "Accept-Language"; }
};

}  // namespace rtsp
