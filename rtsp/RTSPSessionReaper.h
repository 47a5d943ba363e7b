#pragma once

#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>

// Stops and deletes what the faces let go (a session and what it reports through), never on
// the caller's thread: each release runs on a thread of its own, so a frozen server holds up
// only its own session. The process-wide instance waits for every release when the program
// ends, so no session thread outlives it.
class RTSPSessionReaper {
public:
    static RTSPSessionReaper& shared();

    RTSPSessionReaper() = default;
    ~RTSPSessionReaper(); // waits until every release has run
    RTSPSessionReaper(const RTSPSessionReaper&) = delete;
    RTSPSessionReaper& operator=(const RTSPSessionReaper&) = delete;

    // Runs release on a worker thread and returns at once.
    void retire(std::function<void()> release);
    // Releases not yet finished.
    size_t pending() const;
    // Waits until every release given so far has run.
    void waitIdle();

private:
    mutable std::mutex m_mutex;
    std::condition_variable m_idle;
    size_t m_pending = 0;
};
