#include "rtsp/RTSPSessionReaper.h"

#include <thread>

RTSPSessionReaper& RTSPSessionReaper::shared()
{
    static RTSPSessionReaper reaper;
    return reaper;
}

RTSPSessionReaper::~RTSPSessionReaper()
{
    waitIdle();
}

void RTSPSessionReaper::retire(std::function<void()> release)
{
    if (!release)
        return;
    {
        std::lock_guard lock(m_mutex);
        ++m_pending;
    }
    std::thread([this, release = std::move(release)]() mutable {
        release();
        release = nullptr;
        // Notified under the lock: a waiter that sees the count drop cannot get past the lock
        // before this thread is done with the object.
        std::lock_guard lock(m_mutex);
        --m_pending;
        m_idle.notify_all();
    }).detach();
}

size_t RTSPSessionReaper::pending() const
{
    std::lock_guard lock(m_mutex);
    return m_pending;
}

void RTSPSessionReaper::waitIdle()
{
    std::unique_lock lock(m_mutex);
    m_idle.wait(lock, [this] { return m_pending == 0; });
}
