/*
 * Runs functions on a thread of its own by posting them to a worker object that lives there; that
 * thread's event loop keeps them in order. Queues made with AtExit::Finish also enter a
 * process-wide list, which finishPendingWork() walks.
 */
#include "platform/SerialQueue.h"

#include <QList>
#include <QMutex>
#include <QSemaphore>

namespace platform {

namespace {

// The queues whose tasks finish before the process ends.
struct FinishingQueues {
    QMutex mutex;
    QList<SerialQueue*> queues;
};

FinishingQueues& finishingQueues()
{
    // Never deleted, so a queue destroyed during static destruction can still take itself off the
    // list.
    static FinishingQueues* registry = new FinishingQueues;
    return *registry;
}

} // namespace

SerialQueue::SerialQueue(const QString& label, AtExit atExit)
    : m_label(label)
    , m_atExit(atExit)
    , m_thread(std::make_unique<QThread>())
    , m_worker(std::make_unique<QObject>())
{
    m_thread->setObjectName(label);
    m_worker->moveToThread(m_thread.get());
    m_thread->start();
    if (m_atExit == AtExit::Finish) {
        FinishingQueues& registry = finishingQueues();
        const QMutexLocker lock(&registry.mutex);
        registry.queues.append(this);
    }
}

SerialQueue::~SerialQueue()
{
    // Off the list first: taking the mutex waits for a running finishPendingWork(), and a later
    // one no longer finds this queue.
    if (m_atExit == AtExit::Finish) {
        FinishingQueues& registry = finishingQueues();
        const QMutexLocker lock(&registry.mutex);
        registry.queues.removeOne(this);
    }
    sync([] {});
    // The worker is deleted on its own thread, before the event loop stops. The blocking call
    // would deadlock if the queue were destroyed from one of its own tasks.
    QObject* worker = m_worker.release();
    QMetaObject::invokeMethod(
        worker, [worker] { delete worker; }, Qt::BlockingQueuedConnection);
    m_thread->quit();
    m_thread->wait();
}

void SerialQueue::async(std::function<void()> fn)
{
    if (fn)
        QMetaObject::invokeMethod(m_worker.get(), std::move(fn), Qt::QueuedConnection);
}

void SerialQueue::sync(const std::function<void()>& fn)
{
    // Waiting here would block the very thread that has to run fn, so fn runs now, ahead of tasks
    // still queued.
    if (QThread::currentThread() == m_thread.get()) {
        if (fn)
            fn();
        return;
    }
    QSemaphore done;
    QMetaObject::invokeMethod(
        m_worker.get(),
        [&] {
            if (fn)
                fn();
            done.release();
        },
        Qt::QueuedConnection);
    done.acquire();
}

void SerialQueue::finishPendingWork()
{
    FinishingQueues& registry = finishingQueues();
    // Held while waiting, so that no queue goes meanwhile.
    const QMutexLocker lock(&registry.mutex);
    // An empty task lines up behind what is queued, so its end means the earlier tasks have run.
    // Those tasks must not create or destroy a Finish queue meanwhile, as that needs the mutex
    // held here.
    for (SerialQueue* queue : std::as_const(registry.queues))
        queue->sync({});
}

} // namespace platform
