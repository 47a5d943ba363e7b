/*
 * Holds the shared steps for turning a service answer into a handler call: small result
 * converters, and finish, which chooses between error and completion.
 */
#include "services/ZRRequestSupport.h"

ZRRequestSupport::ResultHandler ZRRequestSupport::noResult()
{
    return [](const QJsonValue&, const ErrorHandler&, const QJsonObject&) { return QVariant(); };
}

ZRRequestSupport::ResultHandler ZRRequestSupport::payloadResult(QVariant (*fn)(const QJsonValue& payload))
{
    return [fn](const QJsonValue& payload, const ErrorHandler&, const QJsonObject&) { return fn(payload); };
}

QVariant ZRRequestSupport::text(const QJsonValue& object, const QString& key)
{
    const QJsonValue value = object.toObject().value(key);
    // A missing key, a non-string value or a payload that is no object all give an invalid
    // QVariant.
    return value.isString() ? QVariant(value.toString()) : QVariant();
}

QVariant ZRRequestSupport::raw(const QJsonValue& value)
{
    // Only an undefined value is singled out; JSON null goes through toVariant.
    return value.isUndefined() ? QVariant() : value.toVariant();
}

void ZRRequestSupport::finish(const QVariant& code, const QString& description, const std::function<QVariant()>& result,
                              bool isCached, const CompletionHandler& completionHandler, const ErrorHandler& errorHandler)
{
    if (!GWNetworkEngine::isSuccessCode(code)) {
        if (errorHandler)
            errorHandler(GWNetworkEngine::errorWithDescription(description));
        return;
    }
    GWInterfaceReturnResult returnResult;
    // The result is computed only after the success check, so a failed answer is never converted.
    returnResult.returnObject = result();
    returnResult.isCached = isCached;
    if (completionHandler)
        completionHandler(returnResult);
}
