/*
 * Splits a request's first line into method, URI and version, and maps method names to identifiers
 * and back. Decode works left to right, each part starting where the previous one stopped, and
 * fails as soon as one is missing.
 */
#include "CRTSPRequestLine.h"

#include <cstring>

#include "RTSPDefs.h"
#include "TextUtil.h"

namespace rtsp {

namespace request_line_detail {
// Indexed by the rtsp_ method enum, so both must keep the same order and length.
const char* const kMethodNames[rtsp_MAX_METHODS] = {"OPTIONS", "DESCRIBE", "ANNOUNCE", "SETUP",
                                                      "PLAY", "PAUSE", "TEARDOWN", "GET_PARAMETER",
                                                      "SET_PARAMETER", "RECORD", "REDIRECT", "UNKNOWN"};
}  // namespace request_line_detail

int32_t MethodFromName(const char* name)
{
    if (!name) return rtsp_UNKNOWN;
    for (int32_t i = 0; i < rtsp_MAX_METHODS; ++i)
        if (strcmp(name, request_line_detail::kMethodNames[i]) == 0) return i;
    return rtsp_UNKNOWN;
}

const char* MethodName(int32_t method)
{
    return method >= 0 && method < rtsp_UNKNOWN ? request_line_detail::kMethodNames[method] : "UNKNOWN";
}

CRTSPRequestLine::CRTSPRequestLine(int32_t method) : m_strMethod(MethodName(method)), m_eMethod(method) {}

bool CRTSPRequestLine::SetMethod(int32_t method)
{
    // rtsp_UNKNOWN itself is accepted here, since it has a table entry.
    if (method < 0 || method >= rtsp_MAX_METHODS) return false;
    m_eMethod = method;
    m_strMethod = request_line_detail::kMethodNames[method];
    return true;
}

void CRTSPRequestLine::Clear()
{
    CRTSPHeader::Clear();
    m_strMethod.clear();
    m_strVersion.clear();
    m_uri.Clear();
    m_eMethod = rtsp_UNKNOWN;
}

int CRTSPRequestLine::Decode(const char* text, int length)
{
    Clear();
    int i = FindWordEnd(text, length);
    if (i < 0) return kDecodeFailed;
    m_strMethod.assign(text, static_cast<size_t>(i));
    // An unlisted method does not fail the line: it becomes rtsp_UNKNOWN and its text stays in
    // m_strMethod.
    m_eMethod = MethodFromName(m_strMethod.c_str());
    i += SkipLWS(text + i, length - i);
    if (i >= length) return kDecodeFailed;
    int used = m_uri.Decode(text + i, length - i);
    if (used <= 0) return kDecodeFailed;
    i += used;
    if (i >= length || text[i] != ' ') return kDecodeFailed;
    i += SkipLWS(text + i, length - i);
    int cr = i;
    while (cr < length && text[cr] != '\r') ++cr;
    if (cr >= length) return kDecodeFailed;
    m_strVersion.assign(text + i, static_cast<size_t>(cr - i));
    return cr;
}

}  // namespace rtsp
