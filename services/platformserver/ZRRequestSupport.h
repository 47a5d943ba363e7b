#pragma once

#include "platform/RecordMapper.h"
#include "services/frame/GWNetworkEngine.h"
#include "services/platformserver/ZRCivraSecondTermInterfaceResponseData.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QVariant>
#include <functional>

// What the account, person-centre, menu, violation and road engines share: the mapping of
// payloads into results, and the end of a request whose envelope an engine read itself.
class ZRRequestSupport {
public:
    using CompletionHandler = GWNetworkEngineOperationOption::CompletionHandler;
    using ErrorHandler = GWNetworkEngineOperationOption::ErrorHandler;
    using ResultHandler = GWNetworkEngineOperationOption::ReturnResultHandler;

    // A result handler that makes nothing: success is the envelope's code alone.
    static ResultHandler noResult();
    // A result handler that maps the payload with fn.
    static ResultHandler payloadResult(QVariant (*fn)(const QJsonValue& payload));

    // The record mapped from a JSON object; invalid when the value is not an object.
    template <typename T>
    static QVariant record(const QJsonValue& value)
    {
        const std::optional<T> mapped = platform::RecordMapper::fromJsonValue<T>(value);
        return mapped ? QVariant::fromValue(*mapped) : QVariant();
    }
    // The records of a JSON array; invalid when the value is not an array.
    template <typename T>
    static QVariant list(const QJsonValue& value)
    {
        return value.isArray() ? QVariant::fromValue(platform::RecordMapper::listFromJson<T>(value)) : QVariant();
    }
    // The text under key of a JSON object; invalid when the value is not an object or the key
    // holds no text.
    static QVariant text(const QJsonValue& object, const QString& key);
    // A JSON value as it is; invalid when absent.
    static QVariant raw(const QJsonValue& value);

    // The unsigned client fields of the account and person-centre requests: product and client
    // type, version, "ios", IMSI twice, the current city twice, "unknown" coordinates and the
    // channel. A field whose source has no value is left out.
    static QJsonObject clientFields();

    // Ends a request whose envelope was read: the completion handler with result() when the
    // code is a success, otherwise the error handler with the description.
    static void finish(const QVariant& code, const QString& description, const std::function<QVariant()>& result,
                       bool isCached, const CompletionHandler& completionHandler, const ErrorHandler& errorHandler);
    // The same for an answer in the "responseCode" envelope: a code that is absent fails with
    // the envelope's own text for it, another failure with "msgDetailInfo".
    static void finishResponseCode(const QJsonObject& answer,
                                   const std::function<QVariant(const ZRCivraSecondTermInterfaceResponseData&)>& result,
                                   bool isCached, const CompletionHandler& completionHandler,
                                   const ErrorHandler& errorHandler);
};
