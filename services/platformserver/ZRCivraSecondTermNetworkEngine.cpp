/*
 * Turns typed parameter records into queued requests to the platform server and shapes what their
 * completion handlers receive. Each request method picks a path and a result handler and passes
 * them to send(), which packs them into one option and enqueues it. Where an answer belongs to one
 * account or city, the handlers are first wrapped by the matching scope, so that the wrapped pair
 * goes into the request instead of the caller's own. Passwords and the registration code are
 * enciphered inside the caller's record before send(), because the signature is computed over the
 * record's business fields.
 */
#include "services/platformserver/ZRCivraSecondTermNetworkEngine.h"

#include "base/TripleDESCipher.h"
#include "base/ZRAppConfig.h"
#include "services/platformserver/ZRAppCommonParams.h"
#include "services/platformserver/ZRMainPageAppItems.h"
#include "services/platformserver/ZRRequestSupport.h"
#include "services/platformserver/ZRUserInfo.h"

#include <QUrl>

using Support = ZRRequestSupport;

ZRCivraSecondTermNetworkEngine& ZRCivraSecondTermNetworkEngine::shareInstance()
{
    // The host and port are read from the configuration once, when the first call constructs the
    // static engine. A server address that changes later does not reach this instance.
    static ZRCivraSecondTermNetworkEngine engine(ZRAppConfig::shareInstance().serverURL(),
                                                 ZRAppConfig::shareInstance().serverPort());
    return engine;
}

ZRCivraSecondTermNetworkEngine::ZRCivraSecondTermNetworkEngine(const QString& hostName, int port)
    : ZRAppNetworkEngine(hostName, port)
{
}

// Single way out for the request methods. The record is shared, not copied: the option holds the
// same object as the caller, so changes made to it before this call are what the request sees. The
// handlers are moved on and must not be used by the calling method afterwards.
ZRCivraSecondTermNetworkEngine::Operation ZRCivraSecondTermNetworkEngine::send(
    const QString& path, std::shared_ptr<GWInterfaceParams> params,
    GWNetworkEngineOperationOption::ReturnResultHandler resultHandler, CompletionHandler completionHandler,
    ErrorHandler errorHandler)
{
    return enqueueOperationWithOption(GWNetworkEngineOperationOption::optionWithPath(
        path, std::move(params), std::move(resultHandler), std::move(completionHandler), std::move(errorHandler)));
}

QJsonObject ZRCivraSecondTermNetworkEngine::commonParamsWithInterfaceParams(const GWInterfaceParams* params)
{
    // The time is taken once and kept as text, because the same string must go into the
    // "timestamp" field and into the signature. Two separate readings of the clock could differ,
    // and the signature would then not match the field.
    const QString timestamp = ZRAppCommonParams::timestampText(now());
    QJsonObject fields = Support::clientFields();
    fields.insert(QStringLiteral("timestamp"), timestamp);
    // The signature covers the timestamp and the business string of the record. "base_line" is
    // added below without being passed to it.
    fields.insert(QStringLiteral("sign"), signWithTimestamp(timestamp, businessStringOf(params)));
    const QString baseLine = ZRAppConfig::shareInstance().menuBaseLine();
    // With no base line configured the key is left out altogether, not sent as an empty text.
    if (!baseLine.isEmpty())
        fields.insert(QStringLiteral("base_line"), baseLine);
    return fields;
}

QString ZRCivraSecondTermNetworkEngine::encipheredField(const QString& text)
{
    // Tests for null, not for empty: an empty but non-null text still goes through the cipher.
    if (text.isNull())
        return text;
    const QString cipher = TripleDES(text, TripleDESCipher::Encrypt, ZRAppConfig::shareInstance().DESKey());
    // Base64 may contain "+", "/" and "=", which have meanings of their own in form data.
    // Percent-encoding turns them into "%2B", "%2F" and "%3D", so a cipher text ending in "a+b="
    // ends in "a%2Bb%3D" here.
    return QString::fromLatin1(QUrl::toPercentEncoding(cipher));
}

ZRCivraSecondTermNetworkEngine::Operation ZRCivraSecondTermNetworkEngine::modifyPasswordWithParams(
    const std::shared_ptr<ZRModifyPasswordInterfaceParams>& params, CompletionHandler completionHandler,
    ErrorHandler errorHandler, ZRAccountScope::Dropped dropped)
{
    // The scope is taken when the call is made, not when the answer arrives, which ties the
    // handlers to the account current at that moment. They are moved into the guard, so only done
    // and fail may be used from here on.
    auto [done, fail] =
        ZRAccountScope::current().guard(std::move(completionHandler), std::move(errorHandler), std::move(dropped));
    if (params) {
        // Overwrites the plain passwords in the caller's own record. A record passed in again
        // needs its plain texts set anew, or the cipher text would be enciphered a second time.
        params->theNewPassword = encipheredField(params->theNewPassword);
        params->theOldPassword = encipheredField(params->theOldPassword);
    }
    return send(ModifyPasswordPath, params, Support::noResult(), std::move(done), std::move(fail));
}

ZRCivraSecondTermNetworkEngine::Operation ZRCivraSecondTermNetworkEngine::isRegisterMobileWithParams(
    const std::shared_ptr<ZRIsRegisterMobileInterfaceParams>& params, CompletionHandler completionHandler,
    ErrorHandler errorHandler)
{
    // The handlers go on unguarded, so the answer is not tied to the current account.
    return send(IsRegisterMobilePath, params, Support::noResult(), std::move(completionHandler),
                std::move(errorHandler));
}

ZRCivraSecondTermNetworkEngine::Operation ZRCivraSecondTermNetworkEngine::sendCaptchaWithParams(
    const std::shared_ptr<ZRAppInterfaceParams>& params, CompletionHandler completionHandler, ErrorHandler errorHandler)
{
    return send(SendCaptchaPath, params, Support::noResult(), std::move(completionHandler), std::move(errorHandler));
}

ZRCivraSecondTermNetworkEngine::Operation ZRCivraSecondTermNetworkEngine::isRepeatingNameWithParams(
    const std::shared_ptr<ZRIsRepeatingNameInterfaceParams>& params, CompletionHandler completionHandler,
    ErrorHandler errorHandler)
{
    return send(IsRepeatingNamePath, params, Support::noResult(), std::move(completionHandler),
                std::move(errorHandler));
}

ZRCivraSecondTermNetworkEngine::Operation ZRCivraSecondTermNetworkEngine::verifyCaptchaWithParams(
    const std::shared_ptr<ZRAppInterfaceParams>& params, CompletionHandler completionHandler, ErrorHandler errorHandler)
{
    return send(VerifyCaptchaPath, params, Support::noResult(), std::move(completionHandler), std::move(errorHandler));
}

ZRCivraSecondTermNetworkEngine::Operation ZRCivraSecondTermNetworkEngine::updatePersonInfoWithParams(
    const std::shared_ptr<ZRUpdatePersonInfoInterfaceParams>& params, CompletionHandler completionHandler,
    ErrorHandler errorHandler, ZRAccountScope::Dropped dropped)
{
    auto [done, fail] =
        ZRAccountScope::current().guard(std::move(completionHandler), std::move(errorHandler), std::move(dropped));
    return send(UpdatePersonInfoPath, params, Support::noResult(), std::move(done), std::move(fail));
}

ZRCivraSecondTermNetworkEngine::Operation ZRCivraSecondTermNetworkEngine::getPointsWithParams(
    const std::shared_ptr<ZRGetPointsInterfaceParams>& params, CompletionHandler completionHandler,
    ErrorHandler errorHandler, ZRAccountScope::Dropped dropped)
{
    auto [done, fail] =
        ZRAccountScope::current().guard(std::move(completionHandler), std::move(errorHandler), std::move(dropped));
    // The "data" payload is read into a ZRUserInfo, the same record type that getPerInfoWithParams
    // delivers.
    return send(GetPointsPath, params, Support::payloadResult(&Support::record<ZRUserInfo>), std::move(done),
                std::move(fail));
}

ZRCivraSecondTermNetworkEngine::Operation ZRCivraSecondTermNetworkEngine::getPerInfoWithParams(
    const std::shared_ptr<ZRGetPersonInfoInterfaceParams>& params, CompletionHandler completionHandler,
    ErrorHandler errorHandler, ZRAccountScope::Dropped dropped)
{
    auto [done, fail] =
        ZRAccountScope::current().guard(std::move(completionHandler), std::move(errorHandler), std::move(dropped));
    return send(GetPersonInfoPath, params, Support::payloadResult(&Support::record<ZRUserInfo>), std::move(done),
                std::move(fail));
}

ZRCivraSecondTermNetworkEngine::Operation ZRCivraSecondTermNetworkEngine::mainPageAppItemsWithParams(
    const std::shared_ptr<GWInterfaceParams>& params, CompletionHandler completionHandler, ErrorHandler errorHandler,
    ZRCityScope::Dropped dropped)
{
    // Guarded by city instead of account, since the menu items belong to the city selected when
    // the request is made.
    auto [done, fail] =
        ZRCityScope::current().guard(std::move(completionHandler), std::move(errorHandler), std::move(dropped));
    return send(MainPageAppItemsPath, params, Support::payloadResult(&Support::record<ZRMainPageAppItems>),
                std::move(done), std::move(fail));
}

ZRCivraSecondTermNetworkEngine::Operation ZRCivraSecondTermNetworkEngine::shareFriendParamWithParams(
    const std::shared_ptr<ZRShareFriendInterfaceParams>& params, CompletionHandler completionHandler,
    ErrorHandler errorHandler)
{
    return send(
        ShareFriendPath, params,
        [](const QJsonValue& payload, const ErrorHandler&, const QJsonObject&) {
            return Support::text(payload, QStringLiteral("desc"));
        },
        std::move(completionHandler), std::move(errorHandler));
}

ZRCivraSecondTermNetworkEngine::Operation ZRCivraSecondTermNetworkEngine::initializationPasswordParamWithParams(
    const std::shared_ptr<ZRInitializationPasswordInterfaceParams>& params, CompletionHandler completionHandler,
    ErrorHandler errorHandler)
{
    return send(
        InitializationPasswordPath, params,
        [](const QJsonValue&, const ErrorHandler&, const QJsonObject& answer) {
            // Reads the third argument, the whole answer, because the description stands beside
            // "data" here. The payload is ignored, unlike in simpleRegisterParamWithParams, which
            // takes a text of the same name from inside "data".
            return Support::text(answer, QStringLiteral("result_desc"));
        },
        std::move(completionHandler), std::move(errorHandler));
}

ZRCivraSecondTermNetworkEngine::Operation ZRCivraSecondTermNetworkEngine::simpleRegisterParamWithParams(
    const std::shared_ptr<ZRSimpleRegisterInterfaceParams>& params, CompletionHandler completionHandler,
    ErrorHandler errorHandler)
{
    // Replaces the code in the caller's record, so each attempt needs the plain code set again. A
    // null record skips this step and is still handed to send().
    if (params)
        params->validate_code = encipheredField(params->validate_code);
    return send(
        SimpleRegisterPath, params,
        [](const QJsonValue& payload, const ErrorHandler&, const QJsonObject&) {
            return Support::text(payload, QStringLiteral("result_desc"));
        },
        std::move(completionHandler), std::move(errorHandler));
}

ZRCivraSecondTermNetworkEngine::Operation ZRCivraSecondTermNetworkEngine::updateInvitationcodeWithParams(
    const std::shared_ptr<ZRItationcodeParams>& params, CompletionHandler completionHandler, ErrorHandler errorHandler,
    ZRAccountScope::Dropped dropped)
{
    auto [done, fail] =
        ZRAccountScope::current().guard(std::move(completionHandler), std::move(errorHandler), std::move(dropped));
    return send(UpdateInvitationcodePath, params, Support::noResult(), std::move(done), std::move(fail));
}
