#pragma once

#include <QString>

namespace platform {

// An exclusive advisory lock on a file that the system lets go of when the process holding it
// ends, however it ends: a lock left by a killed process is free at once, whatever the file
// holds (an empty file, a dead process's id). Two holders in one process exclude each other as
// two processes do. The file stays in place once made.
class FileLock {
public:
    explicit FileLock(const QString& path);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // Takes the lock, waiting at most waitMs for another holder to let go (0: at once); true
    // when it is held, also when it already was.
    bool tryLock(int waitMs = 0);
    void unlock();
    bool isLocked() const { return m_fd >= 0; }
    QString path() const { return m_path; }

private:
    QString m_path;
    int m_fd = -1;
};

} // namespace platform
