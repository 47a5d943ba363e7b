/*
 * Carries one request from start() to a single call of a handler. start() sends through the
 * manager, wraps the Qt reply in a BoundedReply and sets its deadline; onFinished() then copies
 * the answer into members and takes either the success path or finishWithError(). Both paths set
 * m_finished before the handler runs and end with deleteLater(), so a late second end finds the
 * flag and returns. Handlers read the answer through the accessors while they run, and must copy
 * whatever they want to keep.
 */
#include "platform/HttpOperation.h"

#include "platform/Clock.h"

#include <QHttpMultiPart>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>

namespace platform {

HttpOperation::HttpOperation(const QNetworkRequest& request, const QByteArray& method, const QByteArray& body,
                             QObject* parent)
    : QObject(parent)
    , m_request(request)
    , m_method(method)
    , m_body(body)
{
}

HttpOperation::HttpOperation(const QNetworkRequest& request, QHttpMultiPart* multiPart, QObject* parent)
    : QObject(parent)
    , m_request(request)
    , m_method("POST")
    , m_multiPart(multiPart)
{
    // As a child, the body lives as long as the operation, which Qt needs because it reads the
    // parts while sending.
    if (m_multiPart)
        m_multiPart->setParent(this);
}

HttpOperation::~HttpOperation() = default; // the reply reader, a child, aborts what still runs

void HttpOperation::addCompletionHandler(CompletionHandler completion, ErrorHandler error)
{
    // A second call replaces the earlier pair; handlers are not collected. Either one may be
    // empty, since both are tested before they are called.
    m_completion = std::move(completion);
    m_error = std::move(error);
}

void HttpOperation::start(QNetworkAccessManager* manager)
{
    // Starting twice is harmless: a running or finished operation ignores the call.
    if (m_reply || m_finished)
        return;
    if (m_cancelled) {
        // Cancelled before it was queued: report from the event loop, as any other end.
        QTimer::singleShot(0, this, [this] {
            finishWithError({ErrorDomain, QNetworkReply::OperationCanceledError,
                             descriptionForNetworkError(QNetworkReply::OperationCanceledError)});
        });
        return;
    }
    m_send = SendGate::current();
    // Kept in a member because a multipart upload computes its deadline twice, both times from
    // this moment.
    m_startedAt = Clock::current().now();
    m_uploadTimed = !m_multiPart; // a multipart body's size is known once it is sent
    // The standard verbs go through their own calls: only those may use the response cache.
    QNetworkReply* reply = nullptr;
    if (m_multiPart)
        reply = manager->post(m_request, m_multiPart);
    else if (m_method == "GET")
        reply = manager->get(m_request);
    else if (m_method == "POST")
        reply = manager->post(m_request, m_body);
    else
        reply = manager->sendCustomRequest(m_request, m_method, m_body);
    // The size limit is handed over here, so setMaximumResponseBytes() has no effect on an
    // exchange already started.
    m_reply = new BoundedReply(reply, m_maxResponseBytes, 0, this);
    // A multipart body counts as 0 bytes for now and gets the plain 60 seconds until
    // onUploadProgress() learns its size.
    armDeadline(m_multiPart ? 0 : m_body.size());
    connect(reply, &QNetworkReply::uploadProgress, this, &HttpOperation::onUploadProgress);
    connect(m_reply, &BoundedReply::finished, this, &HttpOperation::onFinished);
}

void HttpOperation::armDeadline(qint64 uploadBytes)
{
    // Multiplying before dividing keeps fractions of a second: 8192 bytes add 8192 * 1000 / 16384
    // = 500 ms, so the deadline is 60500 ms after the start.
    m_reply->setDeadline(m_startedAt + DefaultDeadlineMs + uploadBytes * 1000 / UploadBytesPerSecond);
}

void HttpOperation::onUploadProgress(qint64, qint64 total)
{
    // Qt reports a total of -1 while the size is unknown, so such signals are passed over until a
    // positive total comes. After the end m_reply is null and there is no deadline left to move.
    if (m_uploadTimed || total <= 0 || !m_reply)
        return;
    m_uploadTimed = true;
    // Counts from the start, not from now: a total of 1048576 bytes adds 64000 ms, which puts the
    // end 124 seconds after start().
    armDeadline(total);
}

void HttpOperation::cancel()
{
    if (m_finished)
        return;
    // Before start() there is no reply to stop, and the flag alone makes start() report the cancel
    // instead of sending.
    m_cancelled = true;
    if (m_reply)
        m_reply->cancel();
}

QJsonDocument HttpOperation::responseJSON() const
{
    // Parsed anew on each call; keep the document when several fields are needed.
    return QJsonDocument::fromJson(m_responseData);
}

void HttpOperation::onFinished()
{
    BoundedReply* read = m_reply;
    if (!read || m_finished)
        return;
    // All that the accessors return is copied before the reader goes, and before the error check,
    // so an error handler can also read the status and body of a refused request. Without an HTTP
    // answer the status attribute is missing and reads as 0.
    QNetworkReply* reply = read->reply();
    m_status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    m_contentType = reply->header(QNetworkRequest::ContentTypeHeader).toByteArray();
    m_cached = reply->attribute(QNetworkRequest::SourceIsFromCacheAttribute).toBool();
    m_responseData = read->data();
    const QNetworkReply::NetworkError code = read->error();
    // This slot runs inside the reader's own finished signal, so deleting it at once would destroy
    // the sender while it is still emitting.
    read->deleteLater();
    m_reply = nullptr;
    // Qt turns HTTP error statuses into error codes too, for example 404 into
    // ContentNotFoundError, so they take this path. The size limit is asked about first because
    // the code alone would give a less exact text.
    if (code != QNetworkReply::NoError) {
        finishWithError({ErrorDomain, int(code), read->isOverLimit() ? TooLargeDescription : descriptionForNetworkError(code)});
        return;
    }
    // Set before the handler, so that a cancel() called from within it does nothing.
    m_finished = true;
    runHandler([this] {
        if (m_completion)
            m_completion(this);
    });
    // Deferred, since the handler's callers are still on the stack with this object.
    deleteLater();
}

QString HttpOperation::descriptionForNetworkError(int networkError)
{
    // Codes without a case of their own, including ones a newer Qt may add, get the general text
    // from the default branch.
    switch (networkError) {
    case QNetworkReply::ConnectionRefusedError: return QStringLiteral("服务器拒绝连接");
    case QNetworkReply::RemoteHostClosedError: return QStringLiteral("服务器断开了连接");
    case QNetworkReply::HostNotFoundError: return QStringLiteral("找不到服务器");
    case QNetworkReply::TimeoutError: return TimedOutDescription;
    case QNetworkReply::OperationCanceledError: return QStringLiteral("请求已取消");
    case QNetworkReply::SslHandshakeFailedError: return QStringLiteral("无法建立安全连接");
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::BackgroundRequestNotAllowedError: return OfflineDescription;
    case QNetworkReply::TooManyRedirectsError: return QStringLiteral("服务器转向的次数过多");
    case QNetworkReply::InsecureRedirectError: return QStringLiteral("服务器转向了不安全的地址");
    case QNetworkReply::ProxyConnectionRefusedError: return QStringLiteral("代理服务器拒绝连接");
    case QNetworkReply::ProxyConnectionClosedError: return QStringLiteral("代理服务器断开了连接");
    case QNetworkReply::ProxyNotFoundError: return QStringLiteral("找不到代理服务器");
    case QNetworkReply::ProxyTimeoutError: return QStringLiteral("代理服务器响应超时");
    case QNetworkReply::ProxyAuthenticationRequiredError: return QStringLiteral("代理服务器需要身份验证");
    case QNetworkReply::UnknownProxyError: return QStringLiteral("代理服务器出错");
    case QNetworkReply::ContentAccessDenied: return QStringLiteral("服务器拒绝访问");
    case QNetworkReply::ContentOperationNotPermittedError: return QStringLiteral("服务器不允许此操作");
    case QNetworkReply::ContentNotFoundError: return QStringLiteral("请求的内容不存在");
    case QNetworkReply::AuthenticationRequiredError: return QStringLiteral("服务器需要身份验证");
    case QNetworkReply::ContentReSendError: return QStringLiteral("请求无法再次发送");
    case QNetworkReply::ContentConflictError: return QStringLiteral("请求与服务器上的内容冲突");
    case QNetworkReply::ContentGoneError: return QStringLiteral("请求的内容已不存在");
    case QNetworkReply::UnknownContentError: return QStringLiteral("服务器返回的内容无法读取");
    case QNetworkReply::ProtocolUnknownError: return QStringLiteral("不支持的网络协议");
    case QNetworkReply::ProtocolInvalidOperationError: return QStringLiteral("请求无效");
    case QNetworkReply::ProtocolFailure: return UnreadableAnswerDescription;
    case QNetworkReply::InternalServerError: return QStringLiteral("服务器内部错误");
    case QNetworkReply::OperationNotImplementedError: return QStringLiteral("服务器不支持此请求");
    case QNetworkReply::ServiceUnavailableError: return QStringLiteral("服务暂时不可用");
    case QNetworkReply::UnknownServerError: return QStringLiteral("服务器出错");
    default: return FailedDescription;
    }
}

void HttpOperation::finishWithError(const Error& error)
{
    // Two start() calls after an early cancel queue two reports; this lets just the first through.
    if (m_finished)
        return;
    m_finished = true;
    runHandler([this, &error] {
        if (m_error)
            m_error(this, error);
    });
    deleteLater();
}

void HttpOperation::runHandler(const std::function<void()>& handler)
{
    {
        // The inner block closes the scope before the token is released below. The release comes
        // right after the handler and does not wait for the deferred deletion, which would hold
        // the send longer.
        SendGate::Scope scope(m_send);
        handler();
    }
    m_send.reset();
}

} // namespace platform
