/*
 * Reads a Content-Base value as a URI; a URI of no length fails with -1.
 */
#include "CHTTPContentBase.h"

namespace rtsp {

int CHTTPContentBase::Decode(const char* text, int length)
{
    Clear();
    int used = m_uri.Decode(text, length);
    return used > 0 ? used : -1;
}

void CHTTPContentBase::Clear()
{
    CHTTPHeader::Clear();
    m_uri.Clear();
}

}  // namespace rtsp
