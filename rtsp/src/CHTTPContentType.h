/*
 * Keeps the media type of a body as type and subtype; parameters such as charset go in the
 * inherited list.
 */
#pragma once

#include "CHTTPHeader.h"

namespace rtsp {

class CHTTPContentType : public CHTTPHeader {
public:
    int Decode(const char* text, int length) override;
    std::string Encode() const override { return "Content-Type: " + m_strType + "/" + m_strSubtype + EncodeParams(); }
    void Clear() override;

    std::string m_strType;
    std::string m_strSubtype;
};

}  // namespace rtsp
