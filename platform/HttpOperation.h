#pragma once

#include "platform/Error.h"

#include <QByteArray>
#include <QJsonDocument>
#include <QNetworkRequest>
#include <QObject>
#include <QPointer>
#include <functional>

class QHttpMultiPart;
class QNetworkAccessManager;
class QNetworkReply;

namespace platform {

// One HTTP exchange made by HttpEngine: the request, then the answer. It ends in exactly one
// call of its completion handler (any answer with a success status) or of its error handler
// (no connection, time-out, cancel, an error status), on the thread that started it, and then
// deletes itself.
class HttpOperation : public QObject {
    Q_OBJECT
public:
    using CompletionHandler = std::function<void(HttpOperation* completedOperation)>;
    using ErrorHandler = std::function<void(HttpOperation* completedOperation, const Error& error)>;

    // Transport failures: the code is the QNetworkReply::NetworkError, the text Qt's.
    static inline const QString ErrorDomain = QStringLiteral("HttpOperationErrorDomain");
    // The description of a failure because the machine has no network.
    static inline const QString OfflineDescription = QStringLiteral("The Internet connection appears to be offline.");
    // What a transport failure says: OfflineDescription when the network is gone, else Qt's text.
    static QString descriptionForNetworkError(int networkError, const QString& qtText);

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

    // Sends the request; called by the engine when the operation is queued.
    void start(QNetworkAccessManager* manager);
    // Stops the exchange; the error handler receives OperationCanceledError.
    void cancel();
    bool isFinished() const { return m_finished; }

    int HTTPStatusCode() const { return m_status; }
    QByteArray responseData() const { return m_responseData; }
    // The answer parsed as JSON; a null document when it is not JSON.
    QJsonDocument responseJSON() const;
    bool isCachedResponse() const { return m_cached; }

private:
    void onFinished();
    void finishWithError(const Error& error);

    QNetworkRequest m_request;
    QByteArray m_method;
    QByteArray m_body;
    QHttpMultiPart* m_multiPart = nullptr;
    CompletionHandler m_completion;
    ErrorHandler m_error;
    QPointer<QNetworkReply> m_reply;
    QByteArray m_responseData;
    int m_status = 0;
    bool m_cached = false;
    bool m_finished = false;
    bool m_cancelled = false;
};

} // namespace platform
