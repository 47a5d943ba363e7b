/*
 * Turns a request's answer into a completion or an error call, and builds the fields that describe
 * the client. finishResponseCode() maps the answer to its envelope and passes on to finish(),
 * which chooses between the two handlers. The result handlers adapt simple payload mappings to the
 * three-argument callback of the network engine.
 */
#include "services/platformserver/ZRRequestSupport.h"

#include "base/ZRAppConfig.h"
#include "services/platformserver/ZRAppData.h"

ZRRequestSupport::ResultHandler ZRRequestSupport::noResult()
{
    return [](const QJsonValue&, const ErrorHandler&, const QJsonObject&) { return QVariant(); };
}

ZRRequestSupport::ResultHandler ZRRequestSupport::payloadResult(QVariant (*fn)(const QJsonValue& payload))
{
    // The function pointer is copied into the lambda, so the handler can outlive this call; a
    // capturing lambda can't be passed as fn.
    return [fn](const QJsonValue& payload, const ErrorHandler&, const QJsonObject&) { return fn(payload); };
}

QVariant ZRRequestSupport::text(const QJsonValue& object, const QString& key)
{
    // toObject() gives an empty object for other JSON types, so a wrong shape ends as an invalid
    // QVariant. Text is not converted: the number 5 gives an invalid value, not "5".
    const QJsonValue value = object.toObject().value(key);
    return value.isString() ? QVariant(value.toString()) : QVariant();
}

QVariant ZRRequestSupport::raw(const QJsonValue& value)
{
    // JSON null is not undefined, so it goes through toVariant() and not the invalid branch.
    return value.isUndefined() ? QVariant() : value.toVariant();
}

void ZRRequestSupport::finish(const QVariant& code, const QString& description, const std::function<QVariant()>& result,
                              bool isCached, const CompletionHandler& completionHandler,
                              const ErrorHandler& errorHandler)
{
    // Either handler may be empty. On a failure result() is never run, so no payload is mapped for
    // a rejected answer.
    if (!GWNetworkEngine::isSuccessCode(code)) {
        if (errorHandler)
            errorHandler(GWNetworkEngine::errorWithDescription(description));
        return;
    }
    GWInterfaceReturnResult returnResult;
    returnResult.returnObject = result();
    returnResult.isCached = isCached;
    if (completionHandler)
        completionHandler(returnResult);
}

void ZRRequestSupport::finishResponseCode(
    const QJsonObject& answer, const std::function<QVariant(const ZRCivraSecondTermInterfaceResponseData&)>& result,
    bool isCached, const CompletionHandler& completionHandler, const ErrorHandler& errorHandler)
{
    const auto envelope = platform::RecordMapper::fromJson<ZRCivraSecondTermInterfaceResponseData>(answer);
    // finish() runs the lambda before it returns, so capturing the local envelope by reference is
    // enough; keeping the lambda for later would leave it dangling.
    finish(
        envelope.responseCode,
        envelope.responseCode.isValid() ? envelope.msgDetailInfo
                                        : ZRCivraSecondTermInterfaceResponseData::MissingResponseCodeDescription,
        [&] { return result(envelope); }, isCached, completionHandler, errorHandler);
}

QJsonObject ZRRequestSupport::clientFields()
{
    const ZRAppConfig& config = ZRAppConfig::shareInstance();
    // Read once, so that city_code and org_code carry the same value within one set of fields.
    const QString cityCode = ZRAppData::shareInstance().currentCityInfo.cityCode;
    QJsonObject fields;
    const auto put = [&fields](const char* key, const QString& value) {
        if (!value.isEmpty())
            fields.insert(QLatin1String(key), value);
    };
    put("product_id", config.clientType());
    put("client_type", config.clientType());
    put("client_version", config.updateVersionCode());
    put("os_type", QStringLiteral("ios"));
    put("imsi", config.IMSI());
    put("imei", config.IMSI());
    put("city_code", cityCode);
    put("org_code", cityCode);
    put("longitude", QStringLiteral("unknown"));
    put("latitude", QStringLiteral("unknown"));
    put("client_channel_type", config.channelID());
    return fields;
}
