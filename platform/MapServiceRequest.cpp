#include "platform/MapServiceRequest.h"

#include "platform/Clock.h"
#include "platform/HttpEngine.h"
#include "platform/MapManager.h"

#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>

namespace platform {

MapServiceRequest::MapServiceRequest(const QObject* context, Completion completion)
    : m_context(context)
    , m_completion(std::move(completion))
{
}

void MapServiceRequest::finish(MapSearchErrorCode code, const QJsonObject& answer)
{
    if (m_done)
        return;
    m_done = true;
    if (!m_context.isGone() && m_completion)
        m_completion(code, answer);
    deleteLater();
}

void MapServiceRequest::send(const QString& path, const QUrlQuery& query, const QObject* context, Completion completion)
{
    auto* request = new MapServiceRequest(context, std::move(completion));
    QUrl url = MapManager::serviceURL(path);
    if (url.isEmpty()) {
        QTimer::singleShot(0, request, [request] { request->finish(MapSearchErrorCode::NotAvailable, {}); });
        return;
    }
    url.setQuery(query);
    QNetworkRequest networkRequest(url);
    QNetworkReply* reply = HttpEngine::networkAccessManager()->get(networkRequest);
    reply->setParent(request);
    if (context) {
        // The requester went: drop the exchange.
        connect(context, &QObject::destroyed, request, [request, reply] {
            request->m_completion = {};
            reply->disconnect(request);
            reply->abort();
            request->finish(MapSearchErrorCode::NetworkError, {});
        });
    }
    const Clock::Id timeout = Clock::current().scheduleAfter(
        MapManager::requestTimeoutMs(),
        [request, reply] {
            reply->disconnect(request);
            reply->abort();
            request->finish(MapSearchErrorCode::NetworkTimeout, {});
        },
        request);
    QPointer<Clock> clock(&Clock::current());
    connect(reply, &QNetworkReply::finished, request, [request, reply, timeout, clock] {
        if (clock)
            clock->cancel(timeout);
        if (reply->error() != QNetworkReply::NoError) {
            request->finish(MapSearchErrorCode::NetworkError, {});
            return;
        }
        const QJsonDocument document = QJsonDocument::fromJson(reply->readAll());
        const QJsonValue status = document.object().value(QStringLiteral("status"));
        if (!document.isObject() || !status.isDouble()) {
            request->finish(MapSearchErrorCode::NetworkError, {});
            return;
        }
        request->finish(MapSearchErrorCode(status.toInt()), document.object());
    });
}

} // namespace platform
