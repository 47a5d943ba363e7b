/*
 * Sends platform requests as signed JSON posts and takes the payload out of the answer envelope.
 * For each request commonParamsWithInterfaceParams() builds fresh common fields, asks the
 * request's own parameters for their business text and has signWithTimestamp() make the signature
 * from both. The signature covers the timestamp, so the two must travel together.
 */
#include "services/platformserver/ZRAppNetworkEngine.h"

#include "base/QNHash.h"
#include "base/TripleDESCipher.h"
#include "base/ZRAppConfig.h"
#include "platform/RecordMapper.h"
#include "services/frame/GWNetworkLogging.h"
#include "services/platformserver/ZRAppCommonParams.h"
#include "services/platformserver/ZRAppInterfaceParams.h"
#include "services/platformserver/ZRAppInterfaceResponseData.h"

#include <QUrl>

ZRAppNetworkEngine& ZRAppNetworkEngine::shareInstance()
{
    // Host and port are read once, on the first call; a later change of the configuration does not
    // reach this engine.
    static ZRAppNetworkEngine engine(ZRAppConfig::shareInstance().serverURL(),
                                     ZRAppConfig::shareInstance().serverPort());
    return engine;
}

ZRAppNetworkEngine::ZRAppNetworkEngine(const QString& hostName, int port)
    : GWNetworkEngine(hostName, port)
{
}

QString ZRAppNetworkEngine::businessStringOf(const GWInterfaceParams* params)
{
    // Parameters of another type, or none at all, give an empty business text and are signed
    // without one.
    const auto* signedParams = qobject_cast<const ZRAppInterfaceParams*>(params);
    return signedParams ? signedParams->businessStringForInterfaceSign() : QString();
}

QJsonObject ZRAppNetworkEngine::commonParamsWithInterfaceParams(const GWInterfaceParams* params)
{
    ZRAppCommonParams common(now());
    // Uses the very timestamp that is sent; taking the time again could give a different second.
    // It must also come before fieldSet(), which collects the fields.
    common.sign = signWithTimestamp(common.timestamp, businessStringOf(params));
    return common.fieldSet();
}

platform::HttpOperation* ZRAppNetworkEngine::operationWithOption(const Option& option)
{
    return operationWithPath(option->path, paramsWithInterfaceParams(option->params.get()), "POST",
                             PostDataEncoding::JSON);
}

std::optional<QJsonValue> ZRAppNetworkEngine::getReturnResultFromDictionary(const QJsonObject& answer,
                                                                            const Option& option)
{
    return payloadOfEnvelope<ZRAppInterfaceResponseData>(answer, option->returnObjectKey, option->errorHandler);
}

QString ZRAppNetworkEngine::signWithTimestamp(const QString& timestamp, const QString& interfaceBusinessString)
{
    const ZRAppConfig& config = ZRAppConfig::shareInstance();
    // With business text B, timestamp T and key K the signed text is "B$T$K"; without business
    // text it is "T$K", with no leading separator.
    QString signedText = config.MD5Key() + QLatin1Char('$') + timestamp;
    if (!interfaceBusinessString.isEmpty())
        signedText = interfaceBusinessString + QLatin1Char('$') + signedText;
    // The timestamp stands in clear text before the digest, and both are then encrypted together.
    const QString digestText = timestamp + QLatin1Char('$') + md5(signedText);
    const QString cipher = TripleDES(digestText, TripleDESCipher::Encrypt, config.DESKey());
    // A failure is only logged; the returned signature is then empty.
    if (cipher.isEmpty())
        qCWarning(lcPlatformRequests) << "the request signature could not be made (is the DES key 24 bytes?)";
    // Percent encoding leaves plain ASCII, so the Latin-1 conversion loses nothing.
    return QString::fromLatin1(QUrl::toPercentEncoding(cipher));
}

QString ZRAppNetworkEngine::md5(const QString& text)
{
    return QNHash::md5String(text);
}

QString ZRAppNetworkEngine::TripleDES(const QString& text, int encryptOrDecrypt, const QString& key)
{
    return TripleDESCipher::TripleDES(text, TripleDESCipher::Operation(encryptOrDecrypt), key);
}
