/*
 * Sends one request and hands the outcome to a callback as either a JSON document or an error.
 * loadData chooses GET or POST by whether a body was given, and both handlers of the operation end
 * in the same finish step, with parse turning the answer's bytes into the result.
 */
#include "feedback/RIVorizavuASIHTTP.h"

#include "platform/HttpEngine.h"
#include "platform/HttpOperation.h"

#include <QJsonParseError>
#include <QNetworkRequest>
#include <QPointer>

void RIVorizavuASIHTTP::loadData(const QString& address, const std::optional<QString>& param, int timeoutMs,
                                 QObject* context, Completion completion)
{
    QNetworkRequest request(QUrl(address, QUrl::StrictMode));
    request.setTransferTimeout(timeoutMs);
    QByteArray body;
    // Presence decides, not content: an empty string still makes a POST with a body of 0 bytes,
    // and only nullopt makes a GET.
    if (param) {
        body = param->toUtf8();
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray("application/x-www-form-urlencoded"));
        // Counted in bytes after the conversion, not in characters: two Chinese characters give 6.
        request.setHeader(QNetworkRequest::ContentLengthHeader, body.size());
    }
    auto* operation = new platform::HttpOperation(request, param ? QByteArray("POST") : QByteArray("GET"), body);
    // Becomes null when the context is destroyed, which drops the answer. A context that is null
    // from the start means completion is never called.
    QPointer<QObject> guard(context);
    auto finish = [guard, completion](const Result& result) {
        if (guard)
            completion(result);
    };
    operation->addCompletionHandler([finish](platform::HttpOperation* done) { finish(parse(done->responseData())); },
                                    [finish](platform::HttpOperation* done, const platform::Error& error) {
                                        // An answer with an error status still carries the server's body.
                                        finish(done->HTTPStatusCode() != 0 ? parse(done->responseData())
                                                                           : Result(error));
                                    });
    operation->start(platform::HttpEngine::networkAccessManager());
}

RIVorizavuASIHTTP::Result RIVorizavuASIHTTP::parse(const QByteArray& body)
{
    // An empty body is not valid JSON either and ends as an error. The code is Qt's parse error
    // number under ErrorDomain.
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError)
        return platform::Error{ErrorDomain, int(error.error), error.errorString()};
    return document;
}
