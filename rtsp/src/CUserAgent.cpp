#include "CUserAgent.h"

#include "RTSPDefs.h"
#include "TextUtil.h"

namespace rtsp {

int CUserAgent::Decode(const char* text, int length)
{
    Clear();
    int end = FindStop(text, length, 0, "\r\n");
    if (end < 0) return kDecodeFailed;
    m_strUserAgent.assign(text, static_cast<size_t>(end));
    // Blanks before the line end are not part of the product text.
    while (!m_strUserAgent.empty() && (m_strUserAgent.back() == ' ' || m_strUserAgent.back() == '\t'))
        m_strUserAgent.pop_back();
    return end;
}

void CUserAgent::Clear()
{
    CHTTPHeader::Clear();
    m_strUserAgent.clear();
}

}  // namespace rtsp
