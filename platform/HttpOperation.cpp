#include "platform/HttpOperation.h"

#include "platform/Clock.h"

#include <QHttpMultiPart>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>

namespace platform {

namespace {

constexpr qint64 ReadAheadBytes = 1024 * 1024;

} // namespace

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
    if (m_multiPart)
        m_multiPart->setParent(this);
}

HttpOperation::~HttpOperation()
{
    if (m_deadlineClock)
        m_deadlineClock->cancel(m_deadlineId);
    if (m_reply) {
        m_reply->disconnect(this);
        m_reply->abort();
        m_reply->deleteLater();
    }
}

void HttpOperation::addCompletionHandler(CompletionHandler completion, ErrorHandler error)
{
    m_completion = std::move(completion);
    m_error = std::move(error);
}

void HttpOperation::start(QNetworkAccessManager* manager)
{
    if (m_reply || m_finished)
        return;
    if (m_cancelled) {
        // Cancelled before it was queued: report from the event loop, as any other end.
        QTimer::singleShot(0, this, [this] {
            finishWithError({ErrorDomain, QNetworkReply::OperationCanceledError, QStringLiteral("Operation canceled")});
        });
        return;
    }
    m_startedAt = Clock::current().now();
    m_uploadTimed = !m_multiPart; // a multipart body's size is known once it is sent
    armDeadline(m_multiPart ? 0 : m_body.size());
    // The standard verbs go through their own calls: only those may use the response cache.
    if (m_multiPart)
        m_reply = manager->post(m_request, m_multiPart);
    else if (m_method == "GET")
        m_reply = manager->get(m_request);
    else if (m_method == "POST")
        m_reply = manager->post(m_request, m_body);
    else
        m_reply = manager->sendCustomRequest(m_request, m_method, m_body);
    // Qt reads no further ahead than this, so an answer past the limit is not taken in.
    m_reply->setReadBufferSize(std::min<qint64>(m_maxResponseBytes + 1, ReadAheadBytes));
    connect(m_reply, &QNetworkReply::readyRead, this, &HttpOperation::onReadyRead);
    connect(m_reply, &QNetworkReply::uploadProgress, this, &HttpOperation::onUploadProgress);
    connect(m_reply, &QNetworkReply::finished, this, &HttpOperation::onFinished);
}

void HttpOperation::armDeadline(qint64 uploadBytes)
{
    if (m_deadlineClock)
        m_deadlineClock->cancel(m_deadlineId);
    m_deadlineClock = &Clock::current();
    const qint64 due = m_startedAt + DefaultDeadlineMs + uploadBytes * 1000 / UploadBytesPerSecond;
    m_deadlineId = m_deadlineClock->schedule(due, [this] { stop(QNetworkReply::TimeoutError); }, this);
}

void HttpOperation::onUploadProgress(qint64, qint64 total)
{
    if (m_uploadTimed || total <= 0)
        return;
    m_uploadTimed = true;
    armDeadline(total);
}

void HttpOperation::onReadyRead()
{
    QNetworkReply* reply = m_reply;
    if (!reply || m_finished)
        return;
    const qint64 declared = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong();
    if (declared > m_maxResponseBytes || m_responseData.size() + reply->bytesAvailable() > m_maxResponseBytes) {
        stop(QNetworkReply::UnknownContentError);
        return;
    }
    m_responseData += reply->readAll();
}

void HttpOperation::stop(QNetworkReply::NetworkError reason)
{
    if (m_finished || !m_reply)
        return;
    m_stopReason = reason;
    m_reply->abort();
}

void HttpOperation::cancel()
{
    if (m_finished)
        return;
    m_cancelled = true;
    if (m_reply)
        m_reply->abort();
}

QJsonDocument HttpOperation::responseJSON() const
{
    return QJsonDocument::fromJson(m_responseData);
}

void HttpOperation::onFinished()
{
    QNetworkReply* reply = m_reply;
    if (!reply || m_finished)
        return;
    m_status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    m_contentType = reply->header(QNetworkRequest::ContentTypeHeader).toByteArray();
    m_cached = reply->attribute(QNetworkRequest::SourceIsFromCacheAttribute).toBool();
    if (m_deadlineClock)
        m_deadlineClock->cancel(m_deadlineId);
    if (reply->isOpen() && m_stopReason == QNetworkReply::NoError) {
        if (m_responseData.size() + reply->bytesAvailable() > m_maxResponseBytes)
            m_stopReason = QNetworkReply::UnknownContentError;
        else
            m_responseData += reply->readAll();
    }
    const QNetworkReply::NetworkError code = reply->error();
    // Qt's text names the address; its query (signatures, keys) and user info are left out,
    // since pages show the description.
    QString text = reply->errorString();
    const QUrl url = reply->request().url();
    const QString shown = url.adjusted(QUrl::RemoveQuery | QUrl::RemoveUserInfo | QUrl::RemoveFragment).toString();
    for (const QString& form : {url.toString(), url.toString(QUrl::FullyEncoded), url.toDisplayString()})
        text.replace(form, shown);
    reply->deleteLater();
    m_reply = nullptr;
    // Qt ends a transfer that made no progress for its time-out as if it were cancelled.
    if (m_stopReason == QNetworkReply::NoError && code == QNetworkReply::OperationCanceledError && !m_cancelled)
        m_stopReason = QNetworkReply::TimeoutError;
    if (m_stopReason == QNetworkReply::TimeoutError) {
        finishWithError({ErrorDomain, QNetworkReply::TimeoutError, TimedOutDescription});
        return;
    }
    if (m_stopReason == QNetworkReply::UnknownContentError) {
        m_responseData.clear();
        finishWithError({ErrorDomain, QNetworkReply::UnknownContentError, TooLargeDescription});
        return;
    }
    if (code != QNetworkReply::NoError) {
        finishWithError({ErrorDomain, int(code), descriptionForNetworkError(code, text)});
        return;
    }
    m_finished = true;
    if (m_completion)
        m_completion(this);
    deleteLater();
}

QString HttpOperation::descriptionForNetworkError(int networkError, const QString& qtText)
{
    switch (networkError) {
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::TemporaryNetworkFailureError: return OfflineDescription;
    default: return qtText;
    }
}

void HttpOperation::finishWithError(const Error& error)
{
    if (m_finished)
        return;
    m_finished = true;
    if (m_error)
        m_error(this, error);
    deleteLater();
}

} // namespace platform
