#include "base/QNPageRequests.h"

quint64 QNPageRequests::begin()
{
    m_busy = true;
    return ++m_latest;
}

bool QNPageRequests::end(quint64 generation)
{
    if (generation != m_latest)
        return false;
    m_busy = false;
    return true;
}
