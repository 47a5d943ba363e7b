/*
 * Sends one GET to the map service and turns its outcome into a code and a JSON object for the
 * completion. send() creates the request on the heap, and the outcomes meet in finish(), which
 * schedules its deletion. A requester that is gone gets no call.
 */
#include "platform/MapServiceRequest.h"

#include "platform/BoundedReply.h"
#include "platform/HttpEngine.h"
#include "platform/MapManager.h"

#include <QJsonDocument>
#include <QNetworkAccessManager>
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
    // Set before the completion runs, so a second outcome arriving before the deletion does
    // nothing.
    m_done = true;
    {
        // The exchange leaves m_send empty, and the inner block ends the scope as soon as the
        // completion has returned.
        SendGate::Scope scope(std::exchange(m_send, {}));
        if (!m_context.isGone() && m_completion)
            m_completion(code, answer);
    }
    deleteLater();
}

void MapServiceRequest::send(const QString& path, const QUrlQuery& query, const QObject* context, Completion completion)
{
    auto* request = new MapServiceRequest(context, std::move(completion));
    QUrl url = MapManager::serviceURL(path);
    if (url.isEmpty()) {
        // Queued so that the completion does not run inside send(), just as with an answer from
        // the network.
        QTimer::singleShot(0, request, [request] { request->finish(MapSearchErrorCode::NotAvailable, {}); });
        return;
    }
    url.setQuery(query);
    auto* read = new BoundedReply(HttpEngine::networkAccessManager()->get(QNetworkRequest(url)), MaximumAnswerBytes,
                                  MapManager::requestTimeoutMs(), request);
    if (context) {
        // The requester went: drop the exchange.
        connect(context, &QObject::destroyed, request, [request, read] {
            // The completion is cleared and the reply disconnected before cancel(), so a
            // finished() raised by it cannot reach the handler below.
            request->m_completion = {};
            read->disconnect(request);
            read->cancel();
            request->finish(MapSearchErrorCode::NetworkError, {});
        });
    }
    connect(read, &BoundedReply::finished, request, [request, read] {
        if (read->error() != QNetworkReply::NoError) {
            request->finish(read->error() == QNetworkReply::TimeoutError ? MapSearchErrorCode::NetworkTimeout
                                                                         : MapSearchErrorCode::NetworkError,
                            {});
            return;
        }
        const QJsonDocument document = QJsonDocument::fromJson(read->data());
        const QJsonValue status = document.object().value(QStringLiteral("status"));
        // An answer that is no JSON object, or whose status is not a number, such as "0" in
        // quotes, counts as a network error.
        if (!document.isObject() || !status.isDouble()) {
            request->finish(MapSearchErrorCode::NetworkError, {});
            return;
        }
        // The service's numbers are those of the enum: status 5 arrives as ResultNotFound,
        // together with the whole object.
        request->finish(MapSearchErrorCode(status.toInt()), document.object());
    });
}

} // namespace platform
