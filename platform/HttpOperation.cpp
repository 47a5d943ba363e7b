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
    if (m_multiPart)
        m_multiPart->setParent(this);
}

HttpOperation::~HttpOperation() = default; // the reply reader, a child, aborts what still runs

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
    m_send = SendGate::current();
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
    m_reply = new BoundedReply(reply, m_maxResponseBytes, 0, this);
    armDeadline(m_multiPart ? 0 : m_body.size());
    connect(reply, &QNetworkReply::uploadProgress, this, &HttpOperation::onUploadProgress);
    connect(m_reply, &BoundedReply::finished, this, &HttpOperation::onFinished);
}

void HttpOperation::armDeadline(qint64 uploadBytes)
{
    m_reply->setDeadline(m_startedAt + DefaultDeadlineMs + uploadBytes * 1000 / UploadBytesPerSecond);
}

void HttpOperation::onUploadProgress(qint64, qint64 total)
{
    if (m_uploadTimed || total <= 0 || !m_reply)
        return;
    m_uploadTimed = true;
    armDeadline(total);
}

void HttpOperation::cancel()
{
    if (m_finished)
        return;
    m_cancelled = true;
    if (m_reply)
        m_reply->cancel();
}

QJsonDocument HttpOperation::responseJSON() const
{
    return QJsonDocument::fromJson(m_responseData);
}

void HttpOperation::onFinished()
{
    BoundedReply* read = m_reply;
    if (!read || m_finished)
        return;
    QNetworkReply* reply = read->reply();
    m_status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    m_contentType = reply->header(QNetworkRequest::ContentTypeHeader).toByteArray();
    m_cached = reply->attribute(QNetworkRequest::SourceIsFromCacheAttribute).toBool();
    m_responseData = read->data();
    const QNetworkReply::NetworkError code = read->error();
    // Qt's text names the address; its query (signatures, keys) and user info are left out,
    // since pages show the description.
    QString text = reply->errorString();
    const QUrl url = reply->request().url();
    const QString shown = url.adjusted(QUrl::RemoveQuery | QUrl::RemoveUserInfo | QUrl::RemoveFragment).toString();
    for (const QString& form : {url.toString(), url.toString(QUrl::FullyEncoded), url.toDisplayString()})
        text.replace(form, shown);
    read->deleteLater();
    m_reply = nullptr;
    if (code == QNetworkReply::TimeoutError || read->isOverLimit()) {
        finishWithError({ErrorDomain, code, read->isOverLimit() ? TooLargeDescription : TimedOutDescription});
        return;
    }
    if (code != QNetworkReply::NoError) {
        finishWithError({ErrorDomain, int(code), descriptionForNetworkError(code, text)});
        return;
    }
    m_finished = true;
    runHandler([this] {
        if (m_completion)
            m_completion(this);
    });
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
    runHandler([this, &error] {
        if (m_error)
            m_error(this, error);
    });
    deleteLater();
}

void HttpOperation::runHandler(const std::function<void()>& handler)
{
    {
        SendGate::Scope scope(m_send);
        handler();
    }
    m_send.reset();
}

} // namespace platform
