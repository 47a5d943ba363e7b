/*
 * Requests news lists, single news items, banners, home-page items and the splash. Most calls go
 * through enqueue, with a small result handler that turns the payload into records inside a
 * QVariant. The demo detail and splash calls build their own operation and open the envelope in
 * their answer handler. The list and splash calls first pass their handlers through the guard of
 * the current city scope; the two detail calls use theirs as given.
 */
#include "services/platformserver/ZRNewsNetworkEngine.h"

#include "base/ZRAppConfig.h"
#include "platform/RecordMapper.h"
#include "services/platformserver/ZRAppInterfaceResponseData.h"
#include "services/platformserver/ZRHomePageAppItem.h"
#include "services/platformserver/ZRMainBanner.h"
#include "services/platformserver/ZRMainViewInterfaceResponseData.h"
#include "services/platformserver/ZRNewsInfo.h"

namespace {

// "first_visit_time" of the answer and the news of "data".
QVariant newsPage(const QJsonValue& payload, const QJsonObject& answer)
{
    // The visit time stands beside the payload in the answer, not inside it, which is why this
    // helper takes both.
    const QJsonValue visit = answer.value(QStringLiteral("first_visit_time"));
    // A number is written out without decimals or exponent, so 1700000000000 becomes
    // "1700000000000"; a missing value or one of another type gives an empty text.
    const QString visitTime = visit.isString() ? visit.toString()
        : visit.isDouble()                     ? QString::number(visit.toDouble(), 'f', 0)
                                               : QString();
    // An invalid QVariant marks a payload that is no array, which keeps it apart from an empty
    // list of news.
    const QVariant news =
        payload.isArray() ? QVariant::fromValue(platform::RecordMapper::listFromJson<ZRNewsInfo>(payload)) : QVariant();
    // Readers rely on the positions: the visit time is at index 0 and the news at index 1, and
    // both entries are present even when they hold nothing.
    return QVariantList{visitTime, news};
}

QVariant firstNewsInfo(const QJsonValue& payload)
{
    // toArray gives an empty array for a payload of another type, and first() of an empty
    // QJsonArray is undefined, so both cases end in the invalid result below.
    const QJsonValue first = payload.toArray().first();
    if (!first.isObject())
        return {};
    return QVariant::fromValue(platform::RecordMapper::fromJson<ZRNewsInfo>(first.toObject()));
}

template <typename T>
QVariant listOf(const QJsonValue& payload)
{
    // The QVariant holds a list of T, so the reader must ask for that same type; a payload that is
    // no array gives an invalid one.
    return payload.isArray() ? QVariant::fromValue(platform::RecordMapper::listFromJson<T>(payload)) : QVariant();
}

} // namespace

ZRNewsNetworkEngine& ZRNewsNetworkEngine::shareInstance()
{
    // The server address and port are read from the settings on the first call only; the splash
    // endpoint is looked up separately for each request.
    static ZRNewsNetworkEngine engine(ZRAppConfig::shareInstance().serverURL(),
                                      ZRAppConfig::shareInstance().serverPort());
    return engine;
}

ZRNewsNetworkEngine::ZRNewsNetworkEngine(const QString& hostName, int port)
    : ZRAppNetworkEngine(hostName, port)
{
}

ZRNewsNetworkEngine::Operation ZRNewsNetworkEngine::enqueue(
    const QString& path, std::shared_ptr<GWInterfaceParams> params,
    GWNetworkEngineOperationOption::ReturnResultHandler resultHandler, CompletionHandler completionHandler,
    ErrorHandler errorHandler)
{
    // The path, the record and the handlers travel as one option; all but the path are moved, so
    // they are spent after this line.
    return enqueueOperationWithOption(GWNetworkEngineOperationOption::optionWithPath(
        path, std::move(params), std::move(resultHandler), std::move(completionHandler), std::move(errorHandler)));
}

ZRNewsNetworkEngine::Operation ZRNewsNetworkEngine::recommendedNewsWithParams(
    const std::shared_ptr<ZRRecommendedNewsParams>& params, CompletionHandler completionHandler,
    ErrorHandler errorHandler, ZRCityScope::Dropped dropped)
{
    // The scope is the one current when the request is made, not when the answer comes. The
    // handlers are moved into the guard, so only done and fail may be used after it.
    auto [done, fail] =
        ZRCityScope::current().guard(std::move(completionHandler), std::move(errorHandler), std::move(dropped));
    return enqueue(
        RecommendedNewsPath, params,
        [](const QJsonValue& payload, const ErrorHandler&, const QJsonObject& answer) {
            return newsPage(payload, answer);
        },
        std::move(done), std::move(fail));
}

ZRNewsNetworkEngine::Operation ZRNewsNetworkEngine::channelNewsWithParams(
    const std::shared_ptr<ZRChannelNewsParams>& params, CompletionHandler completionHandler, ErrorHandler errorHandler,
    ZRCityScope::Dropped dropped)
{
    auto [done, fail] =
        ZRCityScope::current().guard(std::move(completionHandler), std::move(errorHandler), std::move(dropped));
    // The result has the same shape as that of the recommended news, visit time first and news
    // second, so one reader can serve both.
    return enqueue(
        ChannelNewsPath, params,
        [](const QJsonValue& payload, const ErrorHandler&, const QJsonObject& answer) {
            return newsPage(payload, answer);
        },
        std::move(done), std::move(fail));
}

ZRNewsNetworkEngine::Operation ZRNewsNetworkEngine::newsInfoDetailWithParams(
    const std::shared_ptr<ZRDetailNewsInfoParams>& params, CompletionHandler completionHandler,
    ErrorHandler errorHandler)
{
    // The detail arrives as an array of which only the first element is used. With no city guard
    // here, there is no dropped handler to pass either.
    return enqueue(
        NewsInfoDetailPath, params,
        [](const QJsonValue& payload, const ErrorHandler&, const QJsonObject&) { return firstNewsInfo(payload); },
        std::move(completionHandler), std::move(errorHandler));
}

ZRNewsNetworkEngine::Operation ZRNewsNetworkEngine::newsInfoDetailDemoWithParams(
    const std::shared_ptr<ZRDetailNewsInfoParams>& params, CompletionHandler completionHandler,
    ErrorHandler errorHandler)
{
    // Uses the same path and record as newsInfoDetailWithParams, but as a POST operation built
    // here, so a change to the detail request concerns both methods.
    platform::HttpOperation* operation =
        operationWithPath(NewsInfoDetailPath, paramsWithInterfaceParams(params.get()), "POST");
    // The answer handler captures params, which keeps the record alive until the operation is done
    // with the handler.
    return queueOperation(
        operation, errorHandler,
        [params, completionHandler, errorHandler](const QJsonObject& answer, platform::HttpOperation* completed) {
            const std::optional<QJsonValue> payload =
                payloadOfEnvelope<ZRAppInterfaceResponseData>(answer, {}, errorHandler);
            // Without a payload the completion is not called. With one, the result pairs the item,
            // invalid when the payload has no first object, with a flag telling whether the answer
            // came from the cache.
            if (payload && completionHandler)
                completionHandler({firstNewsInfo(*payload), completed->isCachedResponse()});
        });
}

ZRNewsNetworkEngine::Operation ZRNewsNetworkEngine::mainBannersWithParams(
    const std::shared_ptr<ZRMainBannersParams>& params, CompletionHandler completionHandler, ErrorHandler errorHandler,
    ZRCityScope::Dropped dropped)
{
    auto [done, fail] =
        ZRCityScope::current().guard(std::move(completionHandler), std::move(errorHandler), std::move(dropped));
    // An empty array completes with an empty list of banners, while a payload of another type
    // completes with an invalid value.
    return enqueue(
        MainBannersPath, params,
        [](const QJsonValue& payload, const ErrorHandler&, const QJsonObject&) {
            return listOf<ZRMainBanner>(payload);
        },
        std::move(done), std::move(fail));
}

ZRNewsNetworkEngine::Operation ZRNewsNetworkEngine::homePageAppItemsWithParams(
    const std::shared_ptr<ZRHomePageAppItemInterfaceParams>& params, CompletionHandler completionHandler,
    ErrorHandler errorHandler, ZRCityScope::Dropped dropped)
{
    auto [done, fail] =
        ZRCityScope::current().guard(std::move(completionHandler), std::move(errorHandler), std::move(dropped));
    // Here the result is a bare list of items, without the visit time that the news calls put in
    // front.
    return enqueue(
        HomePageAppItemsPath, params,
        [](const QJsonValue& payload, const ErrorHandler&, const QJsonObject&) {
            return listOf<ZRHomePageAppItem>(payload);
        },
        std::move(done), std::move(fail));
}

QString ZRNewsNetworkEngine::splashURLString() const
{
    // The host alone decides: once setSplashEndpoint has been called, its host and port are used
    // together and the settings are no longer asked.
    if (m_splashHost)
        return urlString(*m_splashHost, m_splashPort, SplashPath);
    // Read anew on each call, so a change in the settings reaches the next splash request.
    const ZRAppConfig& config = ZRAppConfig::shareInstance();
    return urlString(config.splashHost(), config.splashPort(), SplashPath);
}

void ZRNewsNetworkEngine::setSplashEndpoint(const QString& host, int port)
{
    // Affects later requests only, since the address is put together when a request is made.
    m_splashHost = host;
    m_splashPort = port;
}

ZRNewsNetworkEngine::Operation ZRNewsNetworkEngine::SplashInfoWithParams(const std::shared_ptr<ZRSpashParams>& params,
                                                                         CompletionHandler completionHandler,
                                                                         ErrorHandler errorHandler,
                                                                         ZRCityScope::Dropped dropped)
{
    auto [completion, failure] =
        ZRCityScope::current().guard(std::move(completionHandler), std::move(errorHandler), std::move(dropped));
    // Takes a full address because the splash has a host and port of its own, apart from those the
    // engine was built with.
    platform::HttpOperation* operation =
        operationWithURLString(splashURLString(), paramsWithInterfaceParams(params.get()), "GET");
    return queueOperation(operation, failure,
                          [params, completionHandler = completion,
                           errorHandler = failure](const QJsonObject& answer, platform::HttpOperation* completed) {
                              // The payload is only tested for presence and not passed on: a
                              // success gives an invalid QVariant and the cache flag, so the
                              // caller learns that the answer was good but gets no record.
                              if (payloadOfEnvelope<ZRMainViewInterfaceResponseData>(answer, {}, errorHandler)
                                  && completionHandler)
                                  completionHandler({QVariant(), completed->isCachedResponse()});
                          });
}
