/*
 * Registers a device token with the platform server. The common fields are gathered afresh for
 * each call, the token record is laid over them, and the answer goes through queueOperation to
 * ZRRequestSupport, so the envelope hook of GWNetworkEngine plays no part here.
 */
#include "services/platformserver/PushNotificationNetworkEngine.h"

#include "base/ZRAppConfig.h"
#include "services/platformserver/PushNotificationCommonParams.h"
#include "services/platformserver/ZRAppData.h"
#include "services/platformserver/ZRRequestSupport.h"

PushNotificationNetworkEngine& PushNotificationNetworkEngine::shareInstance()
{
    // Host and port are read once, at the first call, so later changes to ZRAppConfig do not reach
    // this engine.
    static PushNotificationNetworkEngine engine(ZRAppConfig::shareInstance().serverURL(),
                                                ZRAppConfig::shareInstance().serverPort());
    return engine;
}

PushNotificationNetworkEngine::PushNotificationNetworkEngine(const QString& hostName, int port)
    : GWNetworkEngine(hostName, port)
{
}

QJsonObject PushNotificationNetworkEngine::commonParamsWithInterfaceParams(const GWInterfaceParams*)
{
    const ZRAppConfig& config = ZRAppConfig::shareInstance();
    PushNotificationCommonParams common;
    common.clientType = config.clientType();
    common.clientVersion = config.updateVersionCode();
    common.clientChannel = config.channelID();
    common.osType = QStringLiteral("2");
    common.IMSI = config.IMSI();
    common.cityCode = ZRAppData::shareInstance().currentCityInfo.cityCode;
    // The channel id goes out twice, as clientChannelType and as distributionChannel.
    common.distributionChannel = config.channelID();
    return common.fieldSet();
}

QPointer<platform::HttpOperation> PushNotificationNetworkEngine::registerDeviceTokenWithArguments(
    const std::shared_ptr<PushNotificationDeviceTokenParams>& arguments, CompletionHandler completionHandler,
    ErrorHandler errorHandler)
{
    // Calls fieldsWithRecord directly, not paramsWithInterfaceParams, so this request skips that
    // method's debug logging.
    const QJsonObject fields = fieldsWithRecord(commonParamsWithInterfaceParams(arguments.get()), arguments.get());
    return queueOperation(operationWithPath(RegisterTokenPath, fields, "GET"), errorHandler,
                          [completionHandler, errorHandler](const QJsonObject& answer, platform::HttpOperation* done) {
                              // The empty QVariant means that a success carries no object; an
                              // answer that is not a JSON object arrives here without fields.
                              ZRRequestSupport::finishResponseCode(
                                  answer, [](const ZRCivraSecondTermInterfaceResponseData&) { return QVariant(); },
                                  done->isCachedResponse(), completionHandler, errorHandler);
                          });
}
