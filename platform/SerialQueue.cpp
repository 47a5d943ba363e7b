#include "platform/SerialQueue.h"

#include <QSemaphore>

namespace platform {

SerialQueue::SerialQueue(const QString& label)
    : m_label(label)
    , m_thread(std::make_unique<QThread>())
    , m_worker(std::make_unique<QObject>())
{
    m_thread->setObjectName(label);
    m_worker->moveToThread(m_thread.get());
    m_thread->start();
}

SerialQueue::~SerialQueue()
{
    sync([] {});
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

} // namespace platform
