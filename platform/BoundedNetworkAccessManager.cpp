#include "platform/BoundedNetworkAccessManager.h"

#include <QNetworkReply>

namespace platform {

QNetworkReply* BoundedNetworkAccessManager::createRequest(Operation op, const QNetworkRequest& request,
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
    return reply;
}

} // namespace platform
