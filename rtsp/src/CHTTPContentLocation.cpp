/*
 * Reads a Content-Location value as a URI, failing with -1 when nothing is consumed.
 */
#include "CHTTPContentLocation.h"

namespace rtsp {

int CHTTPContentLocation::Decode(const char* text, int length)
{
    Clear();
    int used = m_uri.Decode(text, length);
    return used > 0 ? used : -1;
}

void CHTTPContentLocation::Clear()
{
    CHTTPHeader::Clear();
    m_uri.Clear();
}

}  // namespace rtsp
