#include "platform/BoundedNetworkAccessManager.h"

#include <QNetworkReply>

namespace platform {

QNetworkReply* BoundedNetworkAccessManager::createRequest(Operation op, const QNetworkRequest& request,
                                                          QIODevice* outgoingData)
{
    QNetworkReply* reply = QNetworkAccessManager::createRequest(op, request, outgoingData);
    const auto bound = [reply] { reply->setReadBufferSize(ReadAheadBytes); };
    // A request without a body has started: its worker takes the size next.
    bound();
    // One with a body starts from a call queued on the reply; this one runs right after it.
    QMetaObject::invokeMethod(reply, bound, Qt::QueuedConnection);
    // Qt queues the redirected request before it reports the redirect: the same again.
    connect(reply, &QNetworkReply::redirected, reply,
            [reply, bound] { QMetaObject::invokeMethod(reply, bound, Qt::QueuedConnection); });
    return reply;
}

} // namespace platform
