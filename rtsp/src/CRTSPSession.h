/*
 * Adds a session identifier to the header base, whose inherited parameter code handles the text
 * from the first ';' on.
 */
#pragma once

#include "CRTSPHeader.h"

namespace rtsp {

// Session identifier with parameters (timeout).
class CRTSPSession : public CRTSPHeader {
public:
    int Decode(const char* text, int length) override;
    std::string EncodeValue() const override;
    void Clear() override;

    std::string m_strSession;

protected:
    std::string HeaderName() const override { return "Session"; }
};

}  // namespace rtsp
