/*
 * Holds one method name and writes it as a header line, "Public: PLAY" for PLAY.
 */
#pragma once

#include "CHTTPHeader.h"

namespace rtsp {

// One method name of a Public header.
class CHTTPPublic : public CHTTPHeader {
public:
    // A null method becomes an empty name, because a std::string must not be built from a null
    // pointer.
    explicit CHTTPPublic(const char* method = nullptr) : m_strMethod(method ? method : "") {}

    int Decode(const char* text, int length) override;
    std::string EncodeValue() const override { return m_strMethod; }
    void Clear() override;

    std::string m_strMethod;

protected:
    std::string HeaderName() const override { return "Public"; }
};

}  // namespace rtsp
