/*
 * Keeps a codec's open flag under a lock, for reading and writing alike.
 */
#include "CCodec.h"

namespace rtsp {

bool CCodec::IsOpen()
{
    m_lock.Lock();
    bool open = m_bOpen;
    m_lock.Unlock();
    return open;
}

void CCodec::SetOpen(bool open)
{
    m_lock.Lock();
    m_bOpen = open;
    m_lock.Unlock();
}

}  // namespace rtsp
