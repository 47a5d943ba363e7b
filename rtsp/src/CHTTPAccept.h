/*
 * Keeps one media range of an Accept header as type and subtype, written back with a slash and the
 * inherited parameters.
 */
#pragma once

#include "CHTTPHeader.h"

namespace rtsp {

class CHTTPAccept : public CHTTPHeader {
public:
    int Decode(const char* text, int length) override;
    std::string EncodeValue() const override { return m_strType + "/" + m_strSubtype + EncodeParams(); }
    void Clear() override;

    std::string m_strType;
    std::string m_strSubtype;

protected:
    std::string HeaderName() const override { return "Accept"; }
};

}  // namespace rtsp
