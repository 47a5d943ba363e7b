/*
 * Numbers the requests so that only the newest one can end the busy state, and keeps the list
 * position apart from them.
 */
#include "base/QNPageRequests.h"

quint64 QNPageRequests::begin(int start)
{
    m_busy = true;
    m_pending = start;
    return ++m_latest;
}

bool QNPageRequests::end(quint64 generation)
{
    if (generation != m_latest)
        return false;
    m_busy = false;
    m_pending = -1;
    return true;
}

void QNPageRequests::accept(int start, int next)
{
    m_start = start;
    // With a page size of 10, start 20 and a negative next give 30.
    m_next = next < 0 ? start + m_pageSize : next;
}

void QNPageRequests::reset()
{
    m_start = 0;
    m_next = 0;
}
