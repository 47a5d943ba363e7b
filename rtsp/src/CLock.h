#pragma once

#include <pthread.h>

namespace rtsp {

// Plain non-recursive mutex; owners call Lock/Unlock directly.
class CLock {
public:
    CLock();
    virtual ~CLock();
    CLock(const CLock&) = delete;
    CLock& operator=(const CLock&) = delete;

    void Lock();
    void Unlock();

private:
    pthread_mutex_t m_mutex;
};

}  // namespace rtsp
