#pragma once

#include <cstdint>

#include "CRTSPHeader.h"
#include "CURI.h"

namespace rtsp {

enum {
    rtsp_OPTIONS = 0,
    rtsp_DESCRIBE,
    rtsp_ANNOUNCE,
    rtsp_SETUP,
    rtsp_PLAY,
    rtsp_PAUSE,
    rtsp_TEARDOWN,
    rtsp_GET_PARAMETER,
    rtsp_SET_PARAMETER,
    rtsp_RECORD,
    rtsp_REDIRECT,
    rtsp_UNKNOWN,
    rtsp_MAX_METHODS
};

// Identifier of a method name (exact, case-sensitive); unknown names give rtsp_UNKNOWN.
int32_t MethodFromName(const char* name);
const char* MethodName(int32_t method);

// Method, URI and version of a request.
class CRTSPRequestLine : public CRTSPHeader {
public:
    explicit CRTSPRequestLine(int32_t method = rtsp_UNKNOWN);

    // Returns the offset of the CR that ends the line, or -1.
    int Decode(const char* text, int length) override;
    std::string EncodeValue() const override { return std::string(); }
    void Clear() override;

    // Sets identifier and method text; false (nothing changed) for an identifier
    // outside the table.
    bool SetMethod(int32_t method);

    CURI m_uri;
    std::string m_strMethod;
    int32_t m_eMethod;
    std::string m_strVersion = "RTSP/1.0";
};

}  // namespace rtsp
