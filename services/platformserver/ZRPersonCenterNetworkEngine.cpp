/*
 * Sends the person centre's requests as signed JSON POSTs and turns each answer into the value its
 * caller expects. The request methods differ in path, mobile, answer reader and cache flag; they
 * share post(), which builds the fields, queues the operation and later unpacks the answer. An
 * answer reader is a small function from the whole answer object to a QVariant. The binding, flow
 * and points requests first pass their handlers through the guard of the current account scope, so
 * post() holds the guarded pair instead of the caller's own.
 */
#include "services/platformserver/ZRPersonCenterNetworkEngine.h"

#include "base/ZRAppConfig.h"
#include "services/platformserver/ZRAppCommonParams.h"
#include "services/platformserver/ZRRequestSupport.h"
#include "services/platformserver/ZRSkelboJiFenInfo.h"
#include "services/platformserver/ZRThirdPartyAccountLoginUserInfo.h"
#include "services/platformserver/ZRVmInterfaceResponseData.h"
#include "services/platformserver/ZRflowQueryInfo.h"

using Support = ZRRequestSupport;

namespace {

// Works as an answer reader for post(). Without a "data" key QJsonObject::value yields an
// undefined value, and that is what Support::raw receives.
QVariant dataOf(const QJsonObject& answer)
{
    return Support::raw(answer.value(QStringLiteral("data")));
}

// Reads the code from the answer itself, not from the envelope that post() maps, so the result is
// built from the JSON value as it came.
QVariant resultCodeOf(const QJsonObject& answer)
{
    return Support::raw(answer.value(QStringLiteral("result_code")));
}

} // namespace

ZRPersonCenterNetworkEngine& ZRPersonCenterNetworkEngine::shareInstance()
{
    // Built on the first call, once even if threads race for it. Host and port are read at that
    // moment, so a later change of the settings does not reach this engine.
    static ZRPersonCenterNetworkEngine engine(ZRAppConfig::shareInstance().serverURL(),
                                              ZRAppConfig::shareInstance().serverPort());
    return engine;
}

ZRPersonCenterNetworkEngine::ZRPersonCenterNetworkEngine(const QString& hostName, int port)
    : ZRAppNetworkEngine(hostName, port)
{
}

QJsonObject ZRPersonCenterNetworkEngine::zrCommonParamsWithMobile(const QString& mobile) const
{
    QJsonObject fields = Support::clientFields();
    // Inserted after the client fields, so this value and the mobile replace fields of the same
    // name.
    fields.insert(QStringLiteral("client_channel_type"), ChannelType);
    fields.insert(QStringLiteral("mobile"), mobile.isEmpty() ? ZRAppInterfaceParams::currentMobile() : mobile);
    return fields;
}

QString ZRPersonCenterNetworkEngine::timestamp() const
{
    return ZRAppCommonParams::timestampText(now());
}

QJsonObject ZRPersonCenterNetworkEngine::connectSignWithCommonParams(const QJsonObject& commonParams,
                                                                     const GWInterfaceParams* businessParams) const
{
    QJsonObject fields = commonParams;
    // Read once and used for both the field and its signature. Two readings could fall in
    // different seconds, say 10:00:00 signed and 10:00:01 sent, and the signature would no longer
    // match.
    const QString time = timestamp();
    fields.insert(QStringLiteral("timestamp"), time);
    // The signature is made from the time and the record's business string; the common fields are
    // not passed to it.
    fields.insert(QStringLiteral("sign"), signWithTimestamp(time, businessStringOf(businessParams)));
    // Added last, so a record with its own "mobile" overrides the one from the common fields.
    return fieldsWithRecord(fields, businessParams);
}

// The field set is complete before the operation is queued, so the timestamp is that of the call,
// not of the sending. The answer lambda owns copies of what it needs, as it runs after this method
// has returned.
ZRPersonCenterNetworkEngine::Operation ZRPersonCenterNetworkEngine::post(const QString& path, const QString& mobile,
                                                                         const GWInterfaceParams* params, Result result,
                                                                         bool readsCacheFlag,
                                                                         CompletionHandler completionHandler,
                                                                         ErrorHandler errorHandler)
{
    const QJsonObject fields = connectSignWithCommonParams(zrCommonParamsWithMobile(mobile), params);
    // errorHandler is copied here and into the lambda, never moved: both need it, and the order in
    // which arguments are evaluated is not fixed, so a move could leave one of them empty.
    return queueOperation(operationWithPath(path, fields, "POST", PostDataEncoding::JSON), errorHandler,
                          [result = std::move(result), readsCacheFlag, completionHandler,
                           errorHandler](const QJsonObject& answer, platform::HttpOperation* done) {
                              const auto envelope = platform::RecordMapper::fromJson<ZRVmInterfaceResponseData>(answer);
                              // The reader is handed over as a callable and runs only if finish()
                              // calls it. It captures by reference, so it must not be kept beyond
                              // this call. With readsCacheFlag false, the operation is not asked
                              // and the flag passed is false.
                              Support::finish(
                                  envelope.result_code, envelope.result_desc, [&] { return result(answer); },
                                  readsCacheFlag && done->isCachedResponse(), completionHandler, errorHandler);
                          });
}

ZRPersonCenterNetworkEngine::Operation ZRPersonCenterNetworkEngine::isRegisterMobileWithParams(
    const std::shared_ptr<ZRIsRegisterMobileInterfaceParams>& params, CompletionHandler completionHandler,
    ErrorHandler errorHandler)
{
    // The number being checked also becomes the common "mobile"; a null record gives an empty
    // text, which selects the current user's.
    return post(IsRegisterMobilePath, params ? params->mobile : QString(), params.get(), dataOf, false,
                std::move(completionHandler), std::move(errorHandler));
}

ZRPersonCenterNetworkEngine::Operation ZRPersonCenterNetworkEngine::sendCaptchaWithParams(
    const std::shared_ptr<ZRBandingSendCaptchaInterfaceParams>& params, CompletionHandler completionHandler,
    ErrorHandler errorHandler)
{
    return post(SendCaptchaPath, params ? params->mobile : QString(), params.get(), resultCodeOf, false,
                std::move(completionHandler), std::move(errorHandler));
}

ZRPersonCenterNetworkEngine::Operation ZRPersonCenterNetworkEngine::verifyCaptchaWithParams(
    const std::shared_ptr<ZRVerifyCaptchaInterfaceParams>& params, CompletionHandler completionHandler,
    ErrorHandler errorHandler)
{
    // The empty mobile makes the common field the current user's, whatever number the record is
    // about.
    return post(VerifyCaptchaPath, QString(), params.get(), dataOf, false, std::move(completionHandler),
                std::move(errorHandler));
}

ZRPersonCenterNetworkEngine::Operation ZRPersonCenterNetworkEngine::isFirstUseThirdPartyLandWithParams(
    const std::shared_ptr<ZRIsFirstUseThirdPartyLandInterfaceParams>& params, CompletionHandler completionHandler,
    ErrorHandler errorHandler)
{
    return post(
        IsFirstUseThirdPartyLandPath, QString(), params.get(),
        [](const QJsonObject& answer) {
            // Mapped from "data" alone; the code and description beside it are read by post().
            return Support::record<ZRThirdPartyAccountLoginUserInfo>(answer.value(QStringLiteral("data")));
        },
        true, std::move(completionHandler), std::move(errorHandler));
}

ZRPersonCenterNetworkEngine::Operation ZRPersonCenterNetworkEngine::mobileIsBangThirdPartyLandWithParams(
    const std::shared_ptr<ZRMobileIsBangThirdPartyInterfaceParams>& params, CompletionHandler completionHandler,
    ErrorHandler errorHandler)
{
    return post(
        MobileIsBangThirdPartyLandPath, params ? params->mobile : QString(), params.get(),
        [](const QJsonObject& answer) {
            // The same record type as for the first login, so callers can treat both results
            // alike.
            return Support::record<ZRThirdPartyAccountLoginUserInfo>(answer.value(QStringLiteral("data")));
        },
        true, std::move(completionHandler), std::move(errorHandler));
}

ZRPersonCenterNetworkEngine::Operation ZRPersonCenterNetworkEngine::thirdAccountSaveWithParams(
    const std::shared_ptr<ZRThirdAccountSaveInterfaceParams>& params, CompletionHandler completionHandler,
    ErrorHandler errorHandler, ZRAccountScope::Dropped dropped)
{
    // The scope is taken now, before the request is queued, so the handlers are tied to the
    // account current at the call, not at the answer. Both are wrapped, so failures pass the guard
    // as well.
    auto [done, fail] =
        ZRAccountScope::current().guard(std::move(completionHandler), std::move(errorHandler), std::move(dropped));
    return post(ThirdAccountSavePath, QString(), params.get(), resultCodeOf, true, std::move(done), std::move(fail));
}

ZRPersonCenterNetworkEngine::Operation ZRPersonCenterNetworkEngine::flowQueryWithParams(
    const std::shared_ptr<ZRFlowQueryInterfaceParams>& params, CompletionHandler completionHandler,
    ErrorHandler errorHandler, ZRAccountScope::Dropped dropped)
{
    auto [done, fail] =
        ZRAccountScope::current().guard(std::move(completionHandler), std::move(errorHandler), std::move(dropped));
    // The guarded handlers go in here; passing the original ones would bypass the scope, and they
    // have already been moved from.
    return post(
        FlowQueryPath, QString(), params.get(),
        [](const QJsonObject& answer) { return Support::list<ZRflowQueryInfo>(answer.value(QStringLiteral("data"))); },
        true, std::move(done), std::move(fail));
}

ZRPersonCenterNetworkEngine::Operation ZRPersonCenterNetworkEngine::skelboJiFenWithParams(
    const std::shared_ptr<ZRFlowQueryInterfaceParams>& params, CompletionHandler completionHandler,
    ErrorHandler errorHandler, ZRAccountScope::Dropped dropped)
{
    auto [done, fail] =
        ZRAccountScope::current().guard(std::move(completionHandler), std::move(errorHandler), std::move(dropped));
    // Takes the same parameter type as the flow query but reads "data" as one record, not as a
    // list.
    return post(
        SkelboJiFenPath, QString(), params.get(),
        [](const QJsonObject& answer) {
            return Support::record<ZRSkelboJiFenInfo>(answer.value(QStringLiteral("data")));
        },
        true, std::move(done), std::move(fail));
}
