/*
 * Client for the camera scenery service. Each public call names an API method, the answer key that
 * holds its result and a parse block, and passes them through request to operationWithPath, which
 * validates, adds the signed common fields and queues a GET. When the operation completes,
 * parseReturnObjectFromOperation checks the return code, lets the parse block fill the result and
 * calls the success handler. Failures go to the error handler, which may be empty. The arguments
 * are read before the call returns, while the handlers are kept for later.
 */
#include "services/camera/LumoraSceneNetworkEngine.h"

#include "base/ZRAppConfig.h"
#include "platform/RecordMapper.h"
#include "services/camera/VRTAction.h"
#include "services/camera/VRTArea.h"
#include "services/camera/VRTCommentSysDictionary.h"
#include "services/camera/VRTPanvizor.h"
#include "services/camera/VRTProvince.h"
#include "services/camera/VRTSceneryBanner.h"
#include "services/camera/VRTVizoComment.h"
#include "services/camera/VRTZvpstacticsVizoImage.h"
#include "services/frame/GWNetworkEngine.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <cmath>

using platform::RecordMapper;

namespace {

// One record of the row's class from the result object; none when it is not an object.
template <typename T>
LumoraSceneNetworkEngine::ParseBlock oneRecord()
{
    // The variant wraps an optional record and the block returns true either way, so an answer
    // without an object still reaches the success handler, which must check for a value.
    return [](const VRTInterfaceResponseData& response, QVariant* result, const auto&) {
        *result = QVariant::fromValue(RecordMapper::fromJsonValue<T>(response.resultObject));
        return true;
    };
}

// The objects of a JSON array, each mapped to the row's class; anything else gives an empty list.
template <typename T>
LumoraSceneNetworkEngine::ParseBlock recordList()
{
    // A missing list is not an error here: the success handler receives an empty list.
    return [](const VRTInterfaceResponseData& response, QVariant* result, const auto&) {
        *result = QVariant::fromValue(RecordMapper::listFromJson<T>(response.resultObject));
        return true;
    };
}

// Yields the answer's message for calls that return no record. A null message becomes an empty
// string, so the receiver gets a non-null text.
LumoraSceneNetworkEngine::ParseBlock messageText()
{
    return [](const VRTInterfaceResponseData& response, QVariant* result, const auto&) {
        *result = response.msg.isNull() ? QStringLiteral("") : response.msg;
        return true;
    };
}

// The scenery of "action" with a new camera list made from the answer's "vizos".
LumoraSceneNetworkEngine::ParseBlock sceneryWithCameras()
{
    return [](const VRTInterfaceResponseData& response, QVariant* result, const auto&) {
        std::optional<VRTAction> action = RecordMapper::fromJsonValue<VRTAction>(response.resultObject);
        // Cameras are attached only when the action itself was decoded. They come from the
        // response's extra data, not from inside the action object; without an action the variant
        // holds an empty optional.
        if (action)
            action->panvizorList =
                RecordMapper::listFromJson<VRTPanvizor>(response.extraDataWithKey(QStringLiteral("vizos")));
        *result = QVariant::fromValue(action);
        return true;
    };
}

// The integer value of a return code: "1", "1.0" and 1 all give 1; other texts give 0.
qint64 integerValue(const QString& code)
{
    bool ok = false;
    const double value = code.trimmed().toDouble(&ok);
    return ok && std::isfinite(value) ? qint64(std::trunc(value)) : 0;
}

} // namespace

// Creates the engine on the first call from the configuration of that moment; later changes to
// host, secret or key do not reach it. It is never deleted, so references stay usable until the
// process ends.
LumoraSceneNetworkEngine& LumoraSceneNetworkEngine::shareInstance()
{
    static LumoraSceneNetworkEngine* engine = [] {
        const ZRAppConfig& config = ZRAppConfig::shareInstance();
        return new LumoraSceneNetworkEngine(config.cameraHost(), ServicePort, config.cameraAppSecret(),
                                            config.cameraAppKey());
    }();
    return *engine;
}

// An empty secret or key is accepted here and reported later, when a request is validated.
LumoraSceneNetworkEngine::LumoraSceneNetworkEngine(const QString& hostName, int port, const QString& appSecret,
                                                   const QString& appKey)
    : HttpEngine(hostName, port)
    , m_appSecret(appSecret)
    , m_appKey(appKey)
{
}

// Shorthand for request with a parse block that maps the value under key to a list of T. The
// template is defined in this source file, so it can be instantiated only from here.
template <typename T>
LumoraSceneNetworkEngine::Operation LumoraSceneNetworkEngine::listRequest(const QString& apiMethod,
                                                                          VRTInterfaceArgumentsBase* arguments,
                                                                          const QString& key, SuccessHandler onSuccess,
                                                                          ErrorHandler onError)
{
    return request(apiMethod, arguments, key, recordList<T>(), std::move(onSuccess), std::move(onError));
}

LumoraSceneNetworkEngine::Operation LumoraSceneNetworkEngine::request(const QString& apiMethod,
                                                                      VRTInterfaceArgumentsBase* arguments,
                                                                      const QString& key, ParseBlock parseBlock,
                                                                      SuccessHandler onSuccess, ErrorHandler onError)
{
    // The lambda holds copies of the key, block and handlers, and neither this nor arguments, so
    // it does not depend on the caller's objects after the return. onError is passed on twice:
    // once for bad answers, once for validation and transport errors.
    return operationWithPath(
        apiMethod, arguments,
        [key, parseBlock, onSuccess, onError](platform::HttpOperation* operation) {
            parseReturnObjectFromOperation(operation, key, parseBlock, onSuccess, onError);
        },
        onError);
}

// Returns null when validation fails or no operation can be made; the error handler has then
// already run, before the return. Otherwise the operation is queued and the handlers run on its
// completion.
LumoraSceneNetworkEngine::Operation LumoraSceneNetworkEngine::operationWithPath(
    const QString& apiMethod, VRTInterfaceArgumentsBase* arguments,
    std::function<void(platform::HttpOperation*)> completionHandler, ErrorHandler errorHandler)
{
    if (!validateAruguments(arguments, errorHandler))
        return nullptr;

    QJsonObject fields = commonArgument();
    if (arguments) {
        // insert replaces an existing entry, so an argument with the name of a common field
        // overrides it.
        for (const auto& [key, value] : arguments->argumentFields())
            fields.insert(key, value);
    }
    // Inserted last so that no argument field can replace the API method.
    fields.insert(QStringLiteral("method"), apiMethod.trimmed());

    platform::HttpOperation* operation = HttpEngine::operationWithPath(ServicePath, fields, "GET");
    // No operation is taken to mean that no host is set, and is reported with that description.
    if (!operation) {
        if (errorHandler)
            errorHandler(errorWithDescription(GWNetworkEngine::NoHostDescription));
        return nullptr;
    }
    // The handlers are attached before the operation is queued, so its completion cannot precede
    // them.
    operation->addCompletionHandler(std::move(completionHandler),
                                    [errorHandler](platform::HttpOperation*, const platform::Error& error) {
                                        if (errorHandler)
                                            errorHandler(error);
                                    });
    enqueueOperation(operation);
    return operation;
}

// Checks the engine's secret and key first, and the arguments only if those are present, so one
// error at most is reported. Null arguments are valid and mean a call without fields of its own.
bool LumoraSceneNetworkEngine::validateAruguments(VRTInterfaceArgumentsBase* arguments,
                                                  const ErrorHandler& errorHandler) const
{
    platform::Error error;
    if (!validateUserIdentity(&error) || (arguments && !arguments->validate(&error))) {
        if (errorHandler)
            errorHandler(error);
        return false;
    }
    return true;
}

// The secret is tested before the key, so when both are empty only the missing secret is reported.
// error may be null.
bool LumoraSceneNetworkEngine::validateUserIdentity(platform::Error* error) const
{
    QString problem;
    if (m_appSecret.isEmpty())
        problem = QStringLiteral("未设置应用的app screte, 请联系管理员");
    else if (m_appKey.isEmpty())
        problem = QStringLiteral("未设置应用的app key, 请联系管理员");
    else
        return true;
    if (error)
        *error = errorWithDescription(problem);
    return false;
}

QJsonObject LumoraSceneNetworkEngine::commonArgument() const
{
    // Read once and used for both the signature and the timestamp field. Two readings could fall
    // in different seconds, and the signature would then not match the timestamp sent. m_clock,
    // when set, replaces the system time.
    const QDateTime date = m_clock ? m_clock() : QDateTime::currentDateTime();
    return {
        {QStringLiteral("sign"), signWithTimestampString(date)},
        {QStringLiteral("app_key"), m_appKey},
        {QStringLiteral("sign_method"), QStringLiteral("md5")},
        {QStringLiteral("format"), QStringLiteral("json")},
        {QStringLiteral("v"), QStringLiteral("2.0")},
        {QStringLiteral("timestamp"), formatDate(date)},
    };
}

QString LumoraSceneNetworkEngine::signWithTimestampString(const QDateTime& date) const
{
    // The order is fixed: secret, timestamp, key, secret. Request arguments are not part of the
    // text, which is why they can be added after signing. The result is the MD5 digest as 32
    // upper-case hexadecimal digits.
    const QString text = m_appSecret + formatDate(date) + m_appKey + m_appSecret;
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Md5).toHex().toUpper());
}

QString LumoraSceneNetworkEngine::formatDate(const QDateTime& date)
{
    // Fourteen digits in the device's local time zone, each part zero-padded: a time of 07:05:02
    // ends the text with 070502.
    return date.toLocalTime().toString(QStringLiteral("yyyyMMddHHmmss"));
}

// Decodes the answer into response and returns true when it can be parsed further. On false the
// error has already been passed to the handler, so the caller only has to stop.
bool LumoraSceneNetworkEngine::getResponseData(VRTInterfaceResponseData* response, const QString& resultObjectKey,
                                               platform::HttpOperation* operation, const ErrorHandler& errorHandler)
{
    // Returns false so that each failing check can report and leave in one statement.
    const auto fail = [&errorHandler](const QString& description) {
        if (errorHandler)
            errorHandler(errorWithDescription(description));
        return false;
    };
    const QJsonDocument document = operation->responseJSON();
    if (!document.isObject())
        return fail(QStringLiteral("无法获取接口的返回结果"));
    *response = VRTInterfaceResponseData::initWithDictionary(document.object(), resultObjectKey);
    // An answer without a return code is accepted. With one, "1" and "1.0" pass, while "0" or
    // "abc" fail with the service's own message as the description.
    if (response->hasReturnCode() && integerValue(response->returnCode) != 1)
        return fail(response->msg);
    return true;
}

// Runs when the operation has completed, and calls the success handler only if both the answer and
// the parse block are good.
void LumoraSceneNetworkEngine::parseReturnObjectFromOperation(platform::HttpOperation* operation, const QString& key,
                                                              const ParseBlock& parseBlock,
                                                              const SuccessHandler& successHandler,
                                                              const ErrorHandler& errorHandler)
{
    VRTInterfaceResponseData response;
    if (!getResponseData(&response, key, operation, errorHandler))
        return;
    VRTInterfaceReturnResult result;
    // A block that returns false ends the call without a report from here, so it must use
    // errorHandler itself. The blocks in this source always return true.
    if (parseBlock && !parseBlock(response, &result.returnObject, errorHandler))
        return;
    result.isCached = operation->isCachedResponse();
    if (successHandler)
        successHandler(result);
}

platform::Error LumoraSceneNetworkEngine::errorWithDescription(const QString& description)
{
    // The code is 0 for every error made here, so callers can tell them apart only by description.
    return {ErrorDomain, 0, description};
}

// Takes no arguments, so only the common fields and the method name are sent. The result is a list
// of VRTProvince.
LumoraSceneNetworkEngine::Operation LumoraSceneNetworkEngine::allCityAreaOnSuccess(SuccessHandler onSuccess,
                                                                                   ErrorHandler onError)
{
    return listRequest<VRTProvince>(QStringLiteral("area/getProvinceAndCityLikeCivra"), nullptr,
                                    QStringLiteral("provinces"), std::move(onSuccess), std::move(onError));
}

LumoraSceneNetworkEngine::Operation LumoraSceneNetworkEngine::panvizorListWithArguments(
    VRTInterfaceArgumentsPanvizorList& arguments, SuccessHandler onSuccess, ErrorHandler onError)
{
    return listRequest<VRTPanvizor>(QStringLiteral("vizo/list"), &arguments, QStringLiteral("vizos"),
                                    std::move(onSuccess), std::move(onError));
}

LumoraSceneNetworkEngine::Operation LumoraSceneNetworkEngine::panvizorClassificationWithArguments(
    VRTInterfaceArgumentsPanvizorClassification& arguments, SuccessHandler onSuccess, ErrorHandler onError)
{
    return listRequest<VRTAction>(QStringLiteral("action/listNormalAndVizos"), &arguments, QStringLiteral("actions"),
                                  std::move(onSuccess), std::move(onError));
}

LumoraSceneNetworkEngine::Operation LumoraSceneNetworkEngine::recommendSceneryWithArguments(
    VRTInterfaceArgumentsRecommendScenery& arguments, SuccessHandler onSuccess, ErrorHandler onError)
{
    return listRequest<VRTAction>(QStringLiteral("action/listRecommend"), &arguments, QStringLiteral("actions"),
                                  std::move(onSuccess), std::move(onError));
}

LumoraSceneNetworkEngine::Operation LumoraSceneNetworkEngine::sceneryVizosWithArguments(
    VRTInterfaceArgumentsSceneryVizos& arguments, SuccessHandler onSuccess, ErrorHandler onError)
{
    // Uses request directly because the result is built from two parts of the answer: the action
    // under its key and the cameras under "vizos".
    return request(QStringLiteral("action/showMult"), &arguments, QStringLiteral("action"), sceneryWithCameras(),
                   std::move(onSuccess), std::move(onError));
}

// Like the area call, this passes null arguments, so validation covers only the secret and key.
LumoraSceneNetworkEngine::Operation LumoraSceneNetworkEngine::sceneryBannersOnSuccess(SuccessHandler onSuccess,
                                                                                      ErrorHandler onError)
{
    return listRequest<VRTSceneryBanner>(QStringLiteral("bannerhomepage/getAllBanner"), nullptr,
                                         QStringLiteral("bannerhomepages"), std::move(onSuccess), std::move(onError));
}

LumoraSceneNetworkEngine::Operation LumoraSceneNetworkEngine::vizosByLatitudeLongitudeWithArguments(
    VRTInterfaceArgumentsVizosByLatitudeLongitude& arguments, SuccessHandler onSuccess, ErrorHandler onError)
{
    return listRequest<VRTPanvizor>(QStringLiteral("vizo/getByLatitudeLongitude"), &arguments, QStringLiteral("vizos"),
                                    std::move(onSuccess), std::move(onError));
}

LumoraSceneNetworkEngine::Operation LumoraSceneNetworkEngine::zvDynamicStateVizoimageWithArguments(
    VRTInterfaceArgumentsZvDynamicStateVizoimage& arguments, SuccessHandler onSuccess, ErrorHandler onError)
{
    // The answer key differs in case from the API path, and the lookup needs the spelling of the
    // answer.
    return listRequest<VRTZvpstacticsVizoImage>(QStringLiteral("zvpstacticsvizoimg/getZvVizoImgList"), &arguments,
                                                QStringLiteral("zvpstacticsVizoimgs"), std::move(onSuccess),
                                                std::move(onError));
}

LumoraSceneNetworkEngine::Operation LumoraSceneNetworkEngine::commentSysDictionaryWithArguments(
    VRTInterfaceArgumentsCommentSysDictionary& arguments, SuccessHandler onSuccess, ErrorHandler onError)
{
    return listRequest<VRTCommentSysDictionary>(QStringLiteral("sysdictionary/getDictionary"), &arguments,
                                                QStringLiteral("sysDictionaries"), std::move(onSuccess),
                                                std::move(onError));
}

LumoraSceneNetworkEngine::Operation LumoraSceneNetworkEngine::vizoCommentsWithArguments(
    VRTInterfaceArgumentsVizoComments& arguments, SuccessHandler onSuccess, ErrorHandler onError)
{
    return listRequest<VRTVizoComment>(QStringLiteral("vizocomment/getComment"), &arguments,
                                       QStringLiteral("vizoComments"), std::move(onSuccess), std::move(onError));
}

LumoraSceneNetworkEngine::Operation LumoraSceneNetworkEngine::AddVizoCommentWithArguments(
    VRTInterfaceArgumentsAddVizoComment& arguments, SuccessHandler onSuccess, ErrorHandler onError)
{
    // The success result is the service's message text, not the stored comment; a caller that
    // wants to show the comment has to request the list again.
    return request(QStringLiteral("vizocomment/addComment"), &arguments, QStringLiteral("msg"), messageText(),
                   std::move(onSuccess), std::move(onError));
}

LumoraSceneNetworkEngine::Operation LumoraSceneNetworkEngine::starRankScenesWithArguments(
    VRTInterfaceArgumentsStarRankScenes& arguments, SuccessHandler onSuccess, ErrorHandler onError)
{
    return listRequest<VRTAction>(QStringLiteral("action/listStarRank"), &arguments, QStringLiteral("actions"),
                                  std::move(onSuccess), std::move(onError));
}

LumoraSceneNetworkEngine::Operation LumoraSceneNetworkEngine::searchScenesByKeywordWithArguments(
    VRTInterfaceArgumentsSearchScenesByKeyword& arguments, SuccessHandler onSuccess, ErrorHandler onError)
{
    return listRequest<VRTAction>(QStringLiteral("action/search"), &arguments, QStringLiteral("actions"),
                                  std::move(onSuccess), std::move(onError));
}

LumoraSceneNetworkEngine::Operation LumoraSceneNetworkEngine::hotCityInfoListWithArguments(
    VRTInterfaceArgumentsHotCityInfoList& arguments, SuccessHandler onSuccess, ErrorHandler onError)
{
    return listRequest<VRTArea>(QStringLiteral("area/hotarea"), &arguments, QStringLiteral("areas"),
                                std::move(onSuccess), std::move(onError));
}

LumoraSceneNetworkEngine::Operation LumoraSceneNetworkEngine::panvizorPlayWithArguments(
    VRTInterfaceArgumentsPanvizorPlay& arguments, SuccessHandler onSuccess, ErrorHandler onError)
{
    // Yields one optional camera record rather than a list, so the success handler must allow for
    // an empty one.
    return request(QStringLiteral("vizo/play"), &arguments, QStringLiteral("vizo"), oneRecord<VRTPanvizor>(),
                   std::move(onSuccess), std::move(onError));
}

LumoraSceneNetworkEngine::Operation LumoraSceneNetworkEngine::vizoPlayCallBackWithArguments(
    VRTInterfaceArgumentsVizoPlayCallBack& arguments, SuccessHandler onSuccess, ErrorHandler onError)
{
    // Reports back about a playback; as with adding a comment, only the message text is returned.
    return request(QStringLiteral("vizo/playCallback"), &arguments, QStringLiteral("msg"), messageText(),
                   std::move(onSuccess), std::move(onError));
}

LumoraSceneNetworkEngine::Operation LumoraSceneNetworkEngine::HotCityBannerInfoWithArguments(
    VRTInterfaceArgumentsHotCityBannerInfo& arguments, SuccessHandler onSuccess, ErrorHandler onError)
{
    // Entries are mapped to VRTAction, the same class the scenery lists use, so a receiver can
    // handle both result types alike.
    return listRequest<VRTAction>(QStringLiteral("action/listBest"), &arguments, QStringLiteral("actions"),
                                  std::move(onSuccess), std::move(onError));
}
