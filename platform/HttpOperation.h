#pragma once

#include "platform/BoundedReply.h"
#include "platform/Error.h"
#include "platform/SendGate.h"

#include <QByteArray>
#include <QJsonDocument>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QObject>
#include <QPointer>
#include <functional>

class QHttpMultiPart;
class QNetworkAccessManager;

namespace platform {

// One HTTP exchange made by HttpEngine: the request, then the answer. It ends in exactly one
// call of its completion handler (any answer with a success status) or of its error handler
// (no connection, time-out, cancel, an error status, an answer over the size limit), on the
// thread that started it, and then deletes itself. The answer is read through a BoundedReply:
// the size limit holds however the bytes arrive. Besides the request's transfer time-out (time
// without progress), every exchange has an overall deadline on the current Clock: 60 seconds,
// plus time in proportion to the size of what it uploads. Both end it with TimeoutError.
// Started within a tap's send (SendGate), it keeps that send on its way until its handler has
// run, and the handler runs within the send, so that the requests it makes belong to it too.
class HttpOperation : public QObject {
    Q_OBJECT
public:
    using CompletionHandler = std::function<void(HttpOperation* completedOperation)>;
    using ErrorHandler = std::function<void(HttpOperation* completedOperation, const Error& error)>;

    // Transport failures: the code is the QNetworkReply::NetworkError, the text ours.
    static inline const QString ErrorDomain = QStringLiteral("HttpOperationErrorDomain");
    // The description of a failure because the machine has no network.
    static inline const QString OfflineDescription = QStringLiteral("网络连接不可用");
    // An answer that cannot be read as what was asked for (a wrong type, a body that is not JSON).
    static inline const QString UnreadableAnswerDescription = QStringLiteral("服务器的应答无法识别");
    // The description of a failure no other text covers.
    static inline const QString FailedDescription = QStringLiteral("网络连接失败");
    // What a transport failure (a QNetworkReply::NetworkError) says to the user: a Chinese text
    // that names no address, as Qt's own texts do.
    static QString descriptionForNetworkError(int networkError);
    // An answer larger than maximumResponseBytes() (code QNetworkReply::UnknownContentError).
    static inline const QString TooLargeDescription = QStringLiteral("服务器返回的数据过大");
    // A time-out (code QNetworkReply::TimeoutError).
    static inline const QString TimedOutDescription = QStringLiteral("请求超时");

    static constexpr qint64 DefaultMaximumResponseBytes = 20 * 1024 * 1024;
    static constexpr int DefaultDeadlineMs = 60000;
    // Upload time the deadline grants on top of the default.
    static constexpr qint64 UploadBytesPerSecond = 16 * 1024;

    HttpOperation(const QNetworkRequest& request, const QByteArray& method, const QByteArray& body,
                  QObject* parent = nullptr);
    // A POST of a multipart body; the operation takes the body over.
    HttpOperation(const QNetworkRequest& request, QHttpMultiPart* multiPart, QObject* parent = nullptr);
    ~HttpOperation() override;

    QUrl url() const { return m_request.url(); }
    QByteArray method() const { return m_method; }
    QByteArray body() const { return m_body; }
    QNetworkRequest& request() { return m_request; }

    void addCompletionHandler(CompletionHandler completion, ErrorHandler error);

    // Set before start(); an exchange that needs larger answers says so.
    qint64 maximumResponseBytes() const { return m_maxResponseBytes; }
    void setMaximumResponseBytes(qint64 bytes) { m_maxResponseBytes = bytes; }

    // Sends the request; called by the engine when the operation is queued. The manager is a
    // BoundedNetworkAccessManager (HttpEngine's), so that Qt's read-ahead stays small.
    void start(QNetworkAccessManager* manager);
    // Stops the exchange; the error handler receives OperationCanceledError.
    void cancel();
    bool isFinished() const { return m_finished; }

    int HTTPStatusCode() const { return m_status; }
    // The answer's Content-Type header, once it has finished.
    QByteArray responseContentType() const { return m_contentType; }
    QByteArray responseData() const { return m_responseData; }
    // The answer parsed as JSON; a null document when it is not JSON.
    QJsonDocument responseJSON() const;
    bool isCachedResponse() const { return m_cached; }

private:
    void onFinished();
    void onUploadProgress(qint64 sent, qint64 total);
    void armDeadline(qint64 uploadBytes);
    void finishWithError(const Error& error);
    // Runs a handler within the send the operation was started in, then lets the send go.
    void runHandler(const std::function<void()>& handler);

    QNetworkRequest m_request;
    QByteArray m_method;
    QByteArray m_body;
    QHttpMultiPart* m_multiPart = nullptr;
    CompletionHandler m_completion;
    ErrorHandler m_error;
    QPointer<BoundedReply> m_reply;
    QByteArray m_responseData;
    int m_status = 0;
    QByteArray m_contentType;
    bool m_cached = false;
    bool m_finished = false;
    bool m_cancelled = false;
    qint64 m_maxResponseBytes = DefaultMaximumResponseBytes;
    qint64 m_startedAt = 0;
    bool m_uploadTimed = false;
    SendGate::Token m_send;
};

} // namespace platform
