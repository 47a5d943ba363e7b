/*
 * Sends the menu, car and violation queries as GETs and turns each answer into a list of records
 * or a text. The menu and car methods share platformGet, which reads the "responseCode" envelope;
 * the violation query builds its own address and reads another envelope. The car and violation
 * methods first wrap the caller's handlers in the current account's scope and then use only the
 * wrapped pair.
 */
#include "services/platformserver/ZRCivraAPeriodNetworkEngine.h"

#include "base/ZRAppConfig.h"
#include "services/platformserver/ZRAppData.h"
#include "services/platformserver/ZRCarWZInfo.h"
#include "services/platformserver/ZRCivraAPeriodOfInterfaceResponseData.h"
#include "services/platformserver/ZRLevelOneMenuListInfo.h"
#include "services/platformserver/ZRQueriesCarInfo.h"
#include "services/platformserver/ZRRequestSupport.h"
#include "services/platformserver/ZRViolationQueriesAPeriodRespondData.h"

using Support = ZRRequestSupport;

ZRCivraAPeriodNetworkEngine& ZRCivraAPeriodNetworkEngine::shareInstance()
{
    // Built on the first call, so server address and port are read from the configuration once; a
    // later change there does not reach this engine.
    static ZRCivraAPeriodNetworkEngine engine(ZRAppConfig::shareInstance().serverURL(),
                                              ZRAppConfig::shareInstance().serverPort());
    return engine;
}

// The violation host is read here once, while its port starts from the member's default;
// setViolationQueriesEndpoint replaces both.
ZRCivraAPeriodNetworkEngine::ZRCivraAPeriodNetworkEngine(const QString& hostName, int port)
    : ZRAppNetworkEngine(hostName, port)
    , m_violationQueriesHost(ZRAppConfig::shareInstance().violationQueriesHost())
{
}

void ZRCivraAPeriodNetworkEngine::setViolationQueriesEndpoint(const QString& host, int port)
{
    // Applies to queries made from now on, because the address is put together anew for each one;
    // an operation already queued keeps its address.
    m_violationQueriesHost = host;
    m_violationQueriesPort = port;
}

QJsonObject ZRCivraAPeriodNetworkEngine::civraCommonParams()
{
    QJsonObject fields{
        {QStringLiteral("clientVerType"), QStringLiteral("civra_ver")},
        {QStringLiteral("clientVerNum"), QStringLiteral("30")},
        {QStringLiteral("product_version"), QStringLiteral("6")},
        {QStringLiteral("province"), QStringLiteral("35")},
        {QStringLiteral("client_type"), QStringLiteral("civra_ver")},
        {QStringLiteral("client_verion"), QStringLiteral("30")},
        {QStringLiteral("channel_num"), QStringLiteral("appstore")},
        {QStringLiteral("productType"), QStringLiteral("")},
        {QStringLiteral("osType"), QStringLiteral("2")},
        {QStringLiteral("baseLine"), QStringLiteral("400")},
    };
    // Without a chosen city the field is left out instead of being sent empty.
    const QString cityCode = ZRAppData::shareInstance().currentCityInfo.cityCode;
    if (!cityCode.isEmpty())
        fields.insert(QStringLiteral("cityCode"), cityCode);
    return fields;
}

QJsonObject ZRCivraAPeriodNetworkEngine::violationQueriesCommonParams()
{
    QJsonObject fields{
        {QStringLiteral("mobile"), ZRAppInterfaceParams::currentMobile()},
        {QStringLiteral("os_type"), QStringLiteral("2")},
    };
    // An unset identity is left out as well, so the query then carries just "mobile" and
    // "os_type".
    const QString imsi = ZRAppConfig::shareInstance().violationQueriesIMSI();
    if (!imsi.isEmpty())
        fields.insert(QStringLiteral("imsi"), imsi);
    return fields;
}

QJsonObject ZRCivraAPeriodNetworkEngine::connectCommonParams(const QJsonObject& commonParams,
                                                             const GWInterfaceParams* businessParams)
{
    // The record comes second, so its value wins where both sets have the same key.
    return fieldsWithRecord(commonParams, businessParams);
}

ZRCivraAPeriodNetworkEngine::Operation ZRCivraAPeriodNetworkEngine::platformGet(const QString& path,
                                                                                const QJsonObject& fields,
                                                                                Result result, bool readsCacheFlag,
                                                                                CompletionHandler completionHandler,
                                                                                ErrorHandler errorHandler)
{
    // The error handler is needed twice, by the queue and by the answer handler for an envelope
    // that reports failure, so it is copied into the lambda and not moved.
    return queueOperation(operationWithPath(path, fields, "GET"), errorHandler,
                          [result = std::move(result), readsCacheFlag, completionHandler,
                           errorHandler](const QJsonObject& answer, platform::HttpOperation* done) {
                              const auto envelope = platform::RecordMapper::fromJson<Envelope>(answer);
                              // The result is passed as a function that refers to the local
                              // envelope, so it has to run before this handler returns. The cached
                              // flag needs both sides: with readsCacheFlag false a cached answer
                              // is still reported as fresh.
                              Support::finish(
                                  envelope.resultCode, envelope.resultDescription, [&] { return result(envelope); },
                                  readsCacheFlag && done->isCachedResponse(), completionHandler, errorHandler);
                          });
}

ZRCivraAPeriodNetworkEngine::Operation ZRCivraAPeriodNetworkEngine::civraFirstLevelMainMenuWithParams(
    const std::shared_ptr<ZRCivraFirstLevelMainMenuInterfaceParams>& params, CompletionHandler completionHandler,
    ErrorHandler errorHandler)
{
    return platformGet(
        FirstLevelMainMenuPath, connectCommonParams(civraCommonParams(), params.get()),
        [](const Envelope& envelope) {
            // A "data" that is no object gives an invalid variant, not an empty list, so the
            // caller can tell a missing menu from one without entries.
            if (!envelope.resultObject.isObject())
                return QVariant();
            const QJsonObject data = envelope.resultObject.toObject();
            return Support::list<ZRLevelOneMenuListInfo>(data.value(QStringLiteral("levelOneMenuListInfo")));
        },
        true, std::move(completionHandler), std::move(errorHandler));
}

ZRCivraAPeriodNetworkEngine::Operation ZRCivraAPeriodNetworkEngine::wzCarInterfaceParamsWithParams(
    const std::shared_ptr<ZRWZCarInterfaceParams>& params, CompletionHandler completionHandler,
    ErrorHandler errorHandler, ZRAccountScope::Dropped dropped)
{
    // The account is taken at the call, before anything is sent. The caller's handlers are moved
    // away here, so the code below may use only done and fail.
    auto [done, fail] =
        ZRAccountScope::current().guard(std::move(completionHandler), std::move(errorHandler), std::move(dropped));
    // No common fields go with the car requests; the record alone makes up the query.
    return platformGet(
        WZCarPath, connectCommonParams({}, params.get()),
        [](const Envelope& envelope) { return Support::list<ZRQueriesCarInfo>(envelope.resultObject); }, true,
        std::move(done), std::move(fail));
}

ZRCivraAPeriodNetworkEngine::Operation ZRCivraAPeriodNetworkEngine::deleteWZCarInterfaceParamsWithParams(
    const std::shared_ptr<ZRDeleteWZCarInterfaceParams>& params, CompletionHandler completionHandler,
    ErrorHandler errorHandler, ZRAccountScope::Dropped dropped)
{
    auto [done, fail] =
        ZRAccountScope::current().guard(std::move(completionHandler), std::move(errorHandler), std::move(dropped));
    return platformGet(
        DeleteWZCarPath, connectCommonParams({}, params.get()),
        [](const Envelope& envelope) {
            // A missing "msgInfo" gives an invalid variant, while an empty text stays a text.
            return envelope.resultDescription.isNull() ? QVariant() : QVariant(envelope.resultDescription);
        },
        false, std::move(done), std::move(fail));
}

ZRCivraAPeriodNetworkEngine::Operation ZRCivraAPeriodNetworkEngine::violationQueriesInterfaceParamsWithParams(
    const std::shared_ptr<ZRViolationQueriesInterfaceParams>& params, CompletionHandler completionHandler,
    ErrorHandler errorHandler, ZRAccountScope::Dropped dropped)
{
    // As in the car requests, the scope is taken first; passing the original handlers on from here
    // would lose the check of the account.
    auto [completion, failure] =
        ZRAccountScope::current().guard(std::move(completionHandler), std::move(errorHandler), std::move(dropped));
    // This query has its own host and port, so it needs a full address and cannot go through
    // platformGet, which works with a path on the platform server.
    const QString address = urlString(m_violationQueriesHost, m_violationQueriesPort, ViolationQueriesPath);
    return queueOperation(
        operationWithURLString(address, connectCommonParams(violationQueriesCommonParams(), params.get()), "GET"),
        failure,
        [completionHandler = completion, errorHandler = failure](const QJsonObject& answer,
                                                                 platform::HttpOperation* done) {
            // A different envelope type from platformGet's, because this endpoint reports its code
            // under "status".
            const auto envelope = platform::RecordMapper::fromJson<ZRViolationQueriesAPeriodRespondData>(answer);
            Support::finish(
                envelope.resultCode, envelope.resultDescription,
                [&] { return Support::list<ZRCarWZInfo>(envelope.resultObject); }, done->isCachedResponse(),
                completionHandler, errorHandler);
        });
}
