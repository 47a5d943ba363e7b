#pragma once

#include <QList>

class QThread;

namespace testsupport {

// Records, while it lives, the thread of every message logged in one category (from any thread);
// those messages are not printed. Messages of other categories go on to the handler before.
class LoggingThreads {
public:
    explicit LoggingThreads(const char* category);
    ~LoggingThreads();
    LoggingThreads(const LoggingThreads&) = delete;
    LoggingThreads& operator=(const LoggingThreads&) = delete;

    QList<QThread*> threads() const;
};

} // namespace testsupport
