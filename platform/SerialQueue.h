#pragma once

#include <QString>
#include <QThread>
#include <functional>
#include <memory>

namespace platform {

// A worker thread of our own that runs tasks one after another, in the order given.
class SerialQueue {
public:
    explicit SerialQueue(const QString& label);
    ~SerialQueue(); // runs what is queued, then ends the thread

    SerialQueue(const SerialQueue&) = delete;
    SerialQueue& operator=(const SerialQueue&) = delete;

    // Queues fn and returns at once.
    void async(std::function<void()> fn);
    // Queues fn and waits until it has run (runs it inline when called from the queue itself).
    void sync(const std::function<void()>& fn);

    QString label() const { return m_label; }

private:
    QString m_label;
    std::unique_ptr<QThread> m_thread;
    std::unique_ptr<QObject> m_worker;
};

} // namespace platform
