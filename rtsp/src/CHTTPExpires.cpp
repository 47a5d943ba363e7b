#include "CHTTPExpires.h"

void CHTTPExpires::Clear()
{
    CHTTPHeader::Clear();
    m_date.Clear();
}
