/*
 * Fetches the weather: the record's fields go out in a GET, the envelope of the answer is opened,
 * and its payload becomes a ZRWeatherInfo. The caller's handlers first pass through the guard of
 * the current city scope, and only the guarded pair is used from then on.
 */
#include "services/platformserver/ZRMainViewNetworkEngine.h"

#include "base/ZRAppConfig.h"
#include "services/platformserver/ZRMainViewInterfaceResponseData.h"
#include "services/platformserver/ZRWeatherInfo.h"

ZRMainViewNetworkEngine& ZRMainViewNetworkEngine::shareInstance()
{
    // The settings are read on the first call only, when the instance is built.
    static ZRMainViewNetworkEngine engine(ZRAppConfig::shareInstance().weatherHost(),
                                          ZRAppConfig::shareInstance().weatherPort());
    return engine;
}

ZRMainViewNetworkEngine::ZRMainViewNetworkEngine(const QString& hostName, int port)
    : GWNetworkEngine(hostName, port)
{
}

QJsonObject ZRMainViewNetworkEngine::paramsWithInterfaceParams(const GWInterfaceParams* params)
{
    // A null record gives an empty object, so the request then has no fields.
    return params ? params->fieldSet() : QJsonObject();
}

QPointer<platform::HttpOperation> ZRMainViewNetworkEngine::weatherInfoWithParams(
    const std::shared_ptr<ZRWeatherInfoParams>& params,
    GWNetworkEngineOperationOption::CompletionHandler completionHandler,
    GWNetworkEngineOperationOption::ErrorHandler errorHandler, ZRCityScope::Dropped dropped)
{
    // The three handlers are moved from here, so the code below must use completion and failure
    // instead.
    auto [completion, failure] =
        ZRCityScope::current().guard(std::move(completionHandler), std::move(errorHandler), std::move(dropped));
    platform::HttpOperation* operation = operationWithPath(WeatherPath, paramsWithInterfaceParams(params.get()), "GET");
    return queueOperation(
        operation, failure,
        [params, completionHandler = completion, errorHandler = failure](const QJsonObject& answer,
                                                                         platform::HttpOperation* completed) {
            const std::optional<QJsonValue> payload =
                payloadOfEnvelope<ZRMainViewInterfaceResponseData>(answer, {}, errorHandler);
            // Without a payload the completion is not called; errorHandler was handed to
            // payloadOfEnvelope for that case.
            if (!payload || !completionHandler)
                return;
            const std::optional<ZRWeatherInfo> weather = platform::RecordMapper::fromJsonValue<ZRWeatherInfo>(*payload);
            // A payload that does not map still completes, with an invalid QVariant, so the
            // receiver must test the value before using it.
            completionHandler({weather ? QVariant::fromValue(*weather) : QVariant(), completed->isCachedResponse()});
        });
}
