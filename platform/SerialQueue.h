#pragma once

#include <QString>
#include <QThread>
#include <functional>
#include <memory>

namespace platform {

// A worker thread of our own that runs tasks one after another, in the order given.
class SerialQueue {
public:
    // What becomes of the queue's tasks when the application terminates: a queue that writes what
    // the user keeps finishes them first (finishPendingWork()); others may be cut off.
    enum class AtExit { Abandon, Finish };

    explicit SerialQueue(const QString& label, AtExit atExit = AtExit::Abandon);
    ~SerialQueue(); // runs what is queued, then ends the thread

    SerialQueue(const SerialQueue&) = delete;
    SerialQueue& operator=(const SerialQueue&) = delete;

    // Queues fn and returns at once.
    void async(std::function<void()> fn);
    // Queues fn and waits until it has run (runs it inline when called from the queue itself).
    void sync(const std::function<void()>& fn);

    QString label() const { return m_label; }

    // Waits until every queue made with AtExit::Finish has run what was queued so far, so that
    // the end of the process cuts no write off (the application calls it when it terminates).
    static void finishPendingWork();

private:
    QString m_label;
    AtExit m_atExit;
    std::unique_ptr<QThread> m_thread;
    std::unique_ptr<QObject> m_worker;
};

} // namespace platform
