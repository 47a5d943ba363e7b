#include "platform/BoundedNetworkAccessManager.h"

#include "platform/NetworkReaderWatch.h"

#include <QAbstractNetworkCache>
#include <QCoreApplication>
#include <QEvent>
#include <QNetworkCookieJar>
#include <QNetworkReply>

namespace platform {

namespace {

bool isHttp(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

} // namespace

BoundedNetworkAccessManager::BoundedNetworkAccessManager(QObject* parent)
    : QNetworkAccessManager(parent)
{
}

BoundedNetworkAccessManager::~BoundedNetworkAccessManager()
{
    // A lane's worker may be waiting on one of its replies here: Qt asks a reply, on this thread
    // and waiting for the answer, to rewind the body of a request it sends again. Dropping the
    // calls queued on the replies frees the worker (nothing more is read for them), or the lane
    // would wait for its worker until Qt gives up on it.
    for (const Lane& lane : std::as_const(m_lanes)) {
        for (const QPointer<QNetworkReply>& reply : lane.replies) {
            if (reply)
                QCoreApplication::removePostedEvents(reply, QEvent::MetaCall);
        }
    }
    // The lanes go first, while the cache and the cookie jar they share are still here.
    for (const Lane& lane : std::as_const(m_lanes))
        delete lane.manager;
}

BoundedNetworkAccessManager::Lane* BoundedNetworkAccessManager::laneFor(const QUrl& url)
{
    const QString key = url.scheme().toLower() + QStringLiteral("://") + url.host().toLower() + QLatin1Char(':')
        + QString::number(url.port(-1));
    auto lane = m_lanes.find(key);
    if (lane == m_lanes.end()) {
        if (m_lanes.size() >= MaxLanes) {
            for (auto idle = m_lanes.begin(); idle != m_lanes.end();) {
                idle->replies.removeAll(nullptr);
                if (idle->replies.isEmpty()) {
                    delete idle->manager;
                    idle = m_lanes.erase(idle);
                } else {
                    ++idle;
                }
            }
            if (m_lanes.size() >= MaxLanes)
                return nullptr;
        }
        auto* manager = new BoundedNetworkAccessManager(this);
        manager->m_isLane = true;
        connect(manager, &QNetworkAccessManager::finished, this, &QNetworkAccessManager::finished);
        // Shared, and kept by this manager: a lane gives both back to it.
        manager->setCookieJar(cookieJar());
        cookieJar()->setParent(this);
        lane = m_lanes.insert(key, Lane{manager, {}});
    }
    if (cache() && !lane->manager->cache()) {
        lane->manager->setCache(cache());
        cache()->setParent(this);
    }
    lane->replies.removeAll(nullptr);
    return &*lane;
}

QNetworkReply* BoundedNetworkAccessManager::createRequest(Operation op, const QNetworkRequest& request,
                                                          QIODevice* outgoingData)
{
    if (!m_isLane && isHttp(request.url())) {
        if (Lane* lane = laneFor(request.url())) {
            QNetworkReply* reply = lane->manager->bounded(op, request, outgoingData);
            lane->replies.append(reply);
            return reply;
        }
    }
    return bounded(op, request, outgoingData);
}

QNetworkReply* BoundedNetworkAccessManager::bounded(Operation op, const QNetworkRequest& request,
                                                    QIODevice* outgoingData)
{
    // Qt's HTTP/2 reader acknowledges what arrives before anyone reads it and takes no read buffer
    // size: answers come over HTTP/1.1.
    QNetworkRequest http1(request);
    http1.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    QNetworkReply* reply = QNetworkAccessManager::createRequest(op, http1, outgoingData);
    const auto bound = [reply] { reply->setReadBufferSize(ReadAheadBytes); };
    // A request without a body has started: its worker takes the size next.
    bound();
    // One with a body starts from a call queued on the reply; this one runs right after it.
    QMetaObject::invokeMethod(reply, bound, Qt::QueuedConnection);
    // Qt queues the redirected request before it reports the redirect: the same again.
    connect(reply, &QNetworkReply::redirected, reply,
            [reply, bound] { QMetaObject::invokeMethod(reply, bound, Qt::QueuedConnection); });
    if (isHttp(request.url()))
        NetworkReaderWatch::shared().watch(reply);
    return reply;
}

} // namespace platform
