#pragma once

#include "services/frame/GWNetworkEngine.h"
#include "services/platformserver/PushNotificationDeviceTokenParams.h"

#include <memory>

// Registers the device's push token with the platform server: an unsigned GET with the client's
// common fields and the token record, answered in the "responseCode" envelope.
class PushNotificationNetworkEngine : public GWNetworkEngine {
public:
    using CompletionHandler = GWNetworkEngineOperationOption::CompletionHandler;
    using ErrorHandler = GWNetworkEngineOperationOption::ErrorHandler;

    static inline const QString RegisterTokenPath = QStringLiteral("/civra/service/msgsend/msgInfoOper/registerToken");

    static PushNotificationNetworkEngine& shareInstance();

    PushNotificationNetworkEngine(const QString& hostName, int port);

    // The fields of a new PushNotificationCommonParams: client type, version and channel from
    // the configuration, "osType" "2", the IMSI, the current city's code and the channel again.
    QJsonObject commonParamsWithInterfaceParams(const GWInterfaceParams* params) override;

    // Sends the registration and returns the queued operation (nullptr when none was sent; the
    // error handler has then been called). Success carries no returned object.
    QPointer<platform::HttpOperation> registerDeviceTokenWithArguments(
        const std::shared_ptr<PushNotificationDeviceTokenParams>& arguments, CompletionHandler completionHandler,
        ErrorHandler errorHandler);
};
