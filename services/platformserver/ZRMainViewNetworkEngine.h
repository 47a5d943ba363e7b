#pragma once

#include "services/frame/GWNetworkEngine.h"
#include "services/platformserver/ZRCityScope.h"
#include "services/platformserver/ZRWeatherInfoParams.h"

// The weather engine: an unsigned GET of the weather host with the record's fields only,
// answered by the envelope "responseCode" / "msgDetailInfo" / "data".
class ZRMainViewNetworkEngine : public GWNetworkEngine {
public:
    static inline const QString WeatherPath = QStringLiteral("civra-infosource-qwv/service/civra/qwv/weather.jhtml");

    // On the weather host and port of the settings.
    static ZRMainViewNetworkEngine& shareInstance();

    ZRMainViewNetworkEngine(const QString& hostName, int port);

    // Only the record's fields: no common fields, no signature, nothing logged.
    QJsonObject paramsWithInterfaceParams(const GWInterfaceParams* params) override;

    // Result: the ZRWeatherInfo of "data" (invalid when "data" is not an object).
    QPointer<platform::HttpOperation> weatherInfoWithParams(
        const std::shared_ptr<ZRWeatherInfoParams>& params,
        GWNetworkEngineOperationOption::CompletionHandler completionHandler,
        GWNetworkEngineOperationOption::ErrorHandler errorHandler, ZRCityScope::Dropped dropped = {});
};
