#pragma once

#include "platform/Error.h"

#include <QJsonDocument>
#include <QString>
#include <functional>
#include <optional>
#include <variant>

class QObject;

// One request to the feedback server: a GET, or with a body a form POST of its UTF-8 bytes.
// Its result is the answer parsed as JSON, or an error when no answer came (transport
// failure, time-out) or the answer is not JSON. The HTTP status is not looked at: an answer
// with an error status is read like any other.
class RIVorizavuASIHTTP {
public:
    using Result = std::variant<QJsonDocument, platform::Error>;
    using Completion = std::function<void(const Result& requestResult)>;

    static inline const QString ErrorDomain = QStringLiteral("RIVorizavuASIHTTPErrorDomain");

    // Runs completion once, on the main thread, unless context is gone by then. timeoutMs is
    // the time without progress after which the request fails.
    static void loadData(const QString& address, const std::optional<QString>& param, int timeoutMs, QObject* context,
                         Completion completion);

private:
    static Result parse(const QByteArray& body);
};
