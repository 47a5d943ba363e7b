/*
 * Puts a process-wide Qt message handler in front of the present one and notes the current thread
 * for each message of the wanted category. Qt takes a plain function as handler, so the state is
 * global and only one LoggingThreads may live at a time.
 */
#include "tests/support/LoggingThreads.h"

#include <QByteArray>
#include <QThread>
#include <QtGlobal>
#include <mutex>

namespace testsupport {

namespace {

std::mutex lock;
QByteArray recordedCategory;
QList<QThread*> recorded;
QtMessageHandler previous = nullptr;

void record(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    {
        // The lock ends with this block, so the former handler runs without it.
        std::lock_guard guard(lock);
        if (context.category && recordedCategory == context.category) {
            recorded.append(QThread::currentThread());
            return;
        }
    }
    if (previous)
        previous(type, context, text);
}

} // namespace

LoggingThreads::LoggingThreads(const char* category)
{
    // Held across the install, so a message from another thread waits in record until previous is
    // set.
    std::lock_guard guard(lock);
    recordedCategory = category;
    recorded.clear();
    previous = qInstallMessageHandler(record);
}

LoggingThreads::~LoggingThreads()
{
    std::lock_guard guard(lock);
    qInstallMessageHandler(previous);
    recordedCategory.clear();
}

QList<QThread*> LoggingThreads::threads() const
{
    std::lock_guard guard(lock);
    return recorded;
}

} // namespace testsupport
