/*
 * Clears the inherited header fields and the wrapped date together.
 */
#include "CHTTPExpires.h"

namespace rtsp {

void CHTTPExpires::Clear()
{
    CHTTPHeader::Clear();
    m_date.Clear();
}

}  // namespace rtsp
