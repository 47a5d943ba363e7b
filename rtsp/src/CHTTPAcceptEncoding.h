/*
 * Keeps one content coding of an Accept-Encoding header; a null argument to SetCoding or SetQ
 * leaves that part as it was.
 */
#pragma once

#include "CHTTPHeader.h"

namespace rtsp {

class CHTTPAcceptEncoding : public CHTTPHeader {
public:
    int Decode(const char* text, int length) override;
    std::string EncodeValue() const override { return m_strCoding + EncodeParams(); }
    void Clear() override;

    void SetCoding(const char* coding, const char* q);
    void SetQ(const char* q);

    std::string m_strCoding;

protected:
    std::string HeaderName() const override { return "Accept-Encoding"; }
};

}  // namespace rtsp
