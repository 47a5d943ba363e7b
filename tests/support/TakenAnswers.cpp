/*
 * Follows the finished signal of the shared network manager and counts each matching reply in a
 * queued call, in total and by path. The waiting methods keep events running, without which the
 * queued counts would not arrive.
 */
#include "tests/support/TakenAnswers.h"

#include "platform/HttpEngine.h"
#include "tests/support/TestHelpers.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>

namespace testsupport {

TakenAnswers::TakenAnswers(const QString& pathEnd, std::function<bool(const QNetworkReply*)> filter)
{
    // With m_context as receiver, the connection and the queued counts end with this object, so
    // neither lambda runs on a destroyed one.
    QObject::connect(platform::HttpEngine::networkAccessManager(), &QNetworkAccessManager::finished, &m_context,
                     [this, pathEnd, filter](QNetworkReply* reply) {
                         // Copied now, as the reply may be gone when the queued call runs.
                         const QString path = reply->url().path();
                         if (!path.endsWith(pathEnd) || (filter && !filter(reply)))
                             return;
                         QMetaObject::invokeMethod(
                             &m_context,
                             [this, path] {
                                 ++m_count;
                                 ++m_byPath[path];
                             },
                             Qt::QueuedConnection);
                     });
}

TakenAnswers::TakenAnswers()
    : TakenAnswers(QString())
{
}

bool TakenAnswers::waitFor(int answers, int timeoutMs) const
{
    return waitUntil([&] { return m_count >= answers; }, timeoutMs);
}

bool TakenAnswers::waitForNext(const std::function<void()>& send)
{
    // Read before sending, so an answer counted during send is not missed. With 3 counted it waits
    // for 4; a late answer to an earlier request fulfils that too.
    const int before = m_count;
    send();
    return waitFor(before + 1);
}

} // namespace testsupport
