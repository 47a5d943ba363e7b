/*
 * Sends the road-condition requests and turns their answers into lists or a single record. A
 * public method picks a path and a result handler, and send() bundles them with the parameters
 * into an option that is queued. operationWithOption() builds the JSON POST from such an option:
 * the common fields are signed first, then unset texts are filled, and the record's fields are
 * joined on last. Methods with a dropped callback wrap their handlers in the current account scope
 * before sending; the others pass them on as they are.
 */
#include "services/platformserver/ZRRoadConditionBroadcastNetworkEngine.h"

#include "base/ZRAppConfig.h"
#include "services/platformserver/ZRNearbyRoadConditionBroadcastInfo.h"
#include "services/platformserver/ZRNearbySimpleRoadConditionBroadcastInfo.h"
#include "services/platformserver/ZRRequestSupport.h"
#include "services/platformserver/ZRRoadConditionBroadcastCommonParams.h"
#include "services/platformserver/ZRRoadConditionBroadcastDetailInfo.h"
#include "services/platformserver/ZRRoadConditionBroadcastInfo.h"
#include "services/platformserver/ZRRoadConditionCommentInfo.h"

#include <QJsonArray>

using Support = ZRRequestSupport;

namespace {

// Picks the record type for a list request at compile time. A payload that is no array becomes an
// invalid QVariant, not an empty list, and this handler reports no error for it.
template <typename T>
Support::ResultHandler listResult()
{
    return Support::payloadResult(&Support::list<T>);
}

// A detail with at least one member; a non-empty array gives no record and no error. Anything
// else (absent, null, empty, a bare text or number) is an empty detail.
QVariant detailResult(const QJsonValue& payload, const Support::ErrorHandler& errorHandler, const QJsonObject&)
{
    // For example {"id": 7} is mapped to a record and [7] gives an invalid result quietly, while
    // {}, [] and null all reach the error call at the end.
    if (payload.isObject() && !payload.toObject().isEmpty())
        return Support::record<ZRRoadConditionBroadcastDetailInfo>(payload);
    if (payload.isArray() && !payload.toArray().isEmpty())
        return {};
    // The handler is called without a test, so it must hold a function here; calling an empty
    // std::function throws.
    errorHandler(GWNetworkEngine::errorWithDescription(ZRRoadConditionBroadcastNetworkEngine::EmptyDetailDescription));
    return {};
}

} // namespace

ZRRoadConditionBroadcastNetworkEngine& ZRRoadConditionBroadcastNetworkEngine::shareInstance()
{
    // Created on the first call and kept until the program ends. Host and port are read from the
    // configuration at that moment, so a later change there isn't passed to this engine.
    static ZRRoadConditionBroadcastNetworkEngine engine(ZRAppConfig::shareInstance().serverURL(),
                                                        ZRAppConfig::shareInstance().serverPort());
    return engine;
}

ZRRoadConditionBroadcastNetworkEngine::ZRRoadConditionBroadcastNetworkEngine(const QString& hostName, int port)
    : ZRAppNetworkEngine(hostName, port)
{
}

// The common way out for all public requests of this engine. The handlers are taken by value and
// moved into the option, so the queued request owns them and callers need not keep theirs alive.
ZRRoadConditionBroadcastNetworkEngine::Operation ZRRoadConditionBroadcastNetworkEngine::send(
    const QString& path, std::shared_ptr<GWInterfaceParams> params,
    GWNetworkEngineOperationOption::ReturnResultHandler resultHandler, CompletionHandler completionHandler,
    ErrorHandler errorHandler)
{
    return enqueueOperationWithOption(GWNetworkEngineOperationOption::optionWithPath(
        path, std::move(params), std::move(resultHandler), std::move(completionHandler), std::move(errorHandler)));
}

QJsonObject ZRRoadConditionBroadcastNetworkEngine::commonParamsWithInterfaceParams(const GWInterfaceParams* params)
{
    // Built anew for each request, because the constructor takes both the time and the position.
    ZRRoadConditionBroadcastCommonParams common(now());
    // The signature uses the timestamp stored in the same record, so the time that is signed is
    // the time that is sent. It has to be set before fieldSet() collects the fields, or the
    // request would go out without it.
    common.sign = signWithTimestamp(common.timestamp, businessStringOf(params));
    return common.fieldSet();
}

QJsonObject ZRRoadConditionBroadcastNetworkEngine::paramsWithWritableInterfaceParams(GWInterfaceParams* params)
{
    // This must come before the filling below. With userID unset in a list request, the signature
    // is made from the unset text although "unknown" is sent; in the other order "unknown" itself
    // would be signed.
    const QJsonObject common = commonParamsWithInterfaceParams(params);
    // The filling writes to the caller's own record, so after this call its formerly unset texts
    // read "unknown". Without a record this step is skipped, and the null pointer is passed on to
    // fieldsWithRecord().
    if (params)
        params->setNilStringPropertiesWithValue(UnsetText);
    return fieldsWithRecord(common, params);
}

platform::HttpOperation* ZRRoadConditionBroadcastNetworkEngine::operationWithOption(const Option& option)
{
    // get() only lends the record for building the fields; the option keeps its share of the
    // ownership. It is not const, because the unset texts are filled in place.
    return operationWithPath(option->path, paramsWithWritableInterfaceParams(option->params.get()), "POST",
                             PostDataEncoding::JSON);
}

ZRRoadConditionBroadcastNetworkEngine::Operation ZRRoadConditionBroadcastNetworkEngine::
    roadConditionBroadcastWithParams(const std::shared_ptr<ZRRoadConditionBroadcastInterfaceParams>& params,
                                     CompletionHandler completionHandler, ErrorHandler errorHandler)
{
    // The handlers are passed on without an account scope, unlike those of the collection list,
    // even though the parameters can carry a user ID.
    return send(RoadListPath, params, listResult<ZRRoadConditionBroadcastInfo>(), std::move(completionHandler),
                std::move(errorHandler));
}

ZRRoadConditionBroadcastNetworkEngine::Operation ZRRoadConditionBroadcastNetworkEngine::
    roadConditionBroadcastDetailWithParams(const std::shared_ptr<ZRRoadConditionBroadcastDetailInterfaceParams>& params,
                                           CompletionHandler completionHandler, ErrorHandler errorHandler)
{
    // The only request here whose result handler can itself report an error after a successful
    // code, which is why it uses detailResult and not a plain payload mapping.
    return send(RoadDetailPath, params, detailResult, std::move(completionHandler), std::move(errorHandler));
}

ZRRoadConditionBroadcastNetworkEngine::Operation ZRRoadConditionBroadcastNetworkEngine::
    userCollecionRoadConditionBroadcastDetailWithParams(const std::shared_ptr<ZRUserCollectionInterfaceParams>& params,
                                                        CompletionHandler completionHandler, ErrorHandler errorHandler,
                                                        ZRAccountScope::Dropped dropped)
{
    // The scope is taken now, at the time of the call, and not when the answer arrives. The
    // original handlers are moved into the guard, so from here on only done and fail may be used.
    auto [done, fail] =
        ZRAccountScope::current().guard(std::move(completionHandler), std::move(errorHandler), std::move(dropped));
    // Collected roads are mapped to the detail record, so they also have the update time, praise
    // count and photos that the plain road list lacks.
    return send(CollectionListPath, params, listResult<ZRRoadConditionBroadcastDetailInfo>(), std::move(done),
                std::move(fail));
}

ZRRoadConditionBroadcastNetworkEngine::Operation ZRRoadConditionBroadcastNetworkEngine::addUserCollecionWithParams(
    const std::shared_ptr<ZRModifyUserCollectionInterfaceParams>& params, CompletionHandler completionHandler,
    ErrorHandler errorHandler, ZRAccountScope::Dropped dropped)
{
    auto [done, fail] =
        ZRAccountScope::current().guard(std::move(completionHandler), std::move(errorHandler), std::move(dropped));
    // Adding and removing share one path, so this value is what tells the two requests apart. It
    // replaces whatever the caller had set, and it has to be written before send() takes the
    // record.
    if (params)
        params->operationType = QStringLiteral("1");
    // noResult() gives an invalid QVariant whatever the payload holds, so the caller learns of
    // success from the completion call itself and must not expect a record.
    return send(CollectPath, params, Support::noResult(), std::move(done), std::move(fail));
}

ZRRoadConditionBroadcastNetworkEngine::Operation ZRRoadConditionBroadcastNetworkEngine::removeUserCollecionWithParams(
    const std::shared_ptr<ZRModifyUserCollectionInterfaceParams>& params, CompletionHandler completionHandler,
    ErrorHandler errorHandler, ZRAccountScope::Dropped dropped)
{
    auto [done, fail] =
        ZRAccountScope::current().guard(std::move(completionHandler), std::move(errorHandler), std::move(dropped));
    // Changes the caller's record too: one that was used for adding before now holds "2".
    if (params)
        params->operationType = QStringLiteral("2");
    return send(CollectPath, params, Support::noResult(), std::move(done), std::move(fail));
}

ZRRoadConditionBroadcastNetworkEngine::Operation ZRRoadConditionBroadcastNetworkEngine::nearbyRoadConditionWithParams(
    const std::shared_ptr<ZRNearbyRoadConditionInterfaceParams>& params, CompletionHandler completionHandler,
    ErrorHandler errorHandler)
{
    // These values keep their own record type, which ZRRoadConditionBroadcastInfo::reportIn()
    // recognises.
    return send(NearRoadListPath, params, listResult<ZRNearbyRoadConditionBroadcastInfo>(),
                std::move(completionHandler), std::move(errorHandler));
}

ZRRoadConditionBroadcastNetworkEngine::Operation ZRRoadConditionBroadcastNetworkEngine::
    nearbySimpleRoadConditionWithParams(const std::shared_ptr<GWInterfaceParams>& params,
                                        CompletionHandler completionHandler, ErrorHandler errorHandler)
{
    // The parameters have the general base type, so the compiler can't check that a record suits
    // this path. The simple records are not among the types that reportIn() looks for, so it
    // returns nullptr for them.
    return send(NearSimpleRoadListPath, params, listResult<ZRNearbySimpleRoadConditionBroadcastInfo>(),
                std::move(completionHandler), std::move(errorHandler));
}

ZRRoadConditionBroadcastNetworkEngine::Operation ZRRoadConditionBroadcastNetworkEngine::
    publishCommentRoadConditionWithParams(const std::shared_ptr<ZRRoadConditionPublishCommentInterfaceParams>& params,
                                          CompletionHandler completionHandler, ErrorHandler errorHandler,
                                          ZRAccountScope::Dropped dropped)
{
    // Publishing acts for a user, so it is bound to the account scope; reading the comments below
    // is not.
    auto [done, fail] =
        ZRAccountScope::current().guard(std::move(completionHandler), std::move(errorHandler), std::move(dropped));
    // The new comment isn't returned, so a caller that wants to show the server's version has to
    // request the list again.
    return send(ReleaseCommentPath, params, Support::noResult(), std::move(done), std::move(fail));
}

ZRRoadConditionBroadcastNetworkEngine::Operation ZRRoadConditionBroadcastNetworkEngine::
    commentListRoadConditionWithParams(const std::shared_ptr<ZRRoadConditionCommentListInterfaceParams>& params,
                                       CompletionHandler completionHandler, ErrorHandler errorHandler)
{
    // An empty array is a valid answer and gives an empty list, which differs from the invalid
    // value made for a payload of another shape.
    return send(CommentListPath, params, listResult<ZRRoadConditionCommentInfo>(), std::move(completionHandler),
                std::move(errorHandler));
}

ZRRoadConditionBroadcastNetworkEngine::Operation ZRRoadConditionBroadcastNetworkEngine::praiseRoadConditionWithParams(
    const std::shared_ptr<ZRRoadConditionPraiseInterfaceParams>& params, CompletionHandler completionHandler,
    ErrorHandler errorHandler, ZRAccountScope::Dropped dropped)
{
    // Guarded like the other requests that change something on the server. If the caller gives no
    // dropped callback, the header's default passes an empty one.
    auto [done, fail] =
        ZRAccountScope::current().guard(std::move(completionHandler), std::move(errorHandler), std::move(dropped));
    return send(PraisePath, params, Support::noResult(), std::move(done), std::move(fail));
}

ZRRoadConditionBroadcastNetworkEngine::Operation ZRRoadConditionBroadcastNetworkEngine::reportRoadConditionWithParams(
    const std::shared_ptr<ZRRoadConditionReportInterfaceParams>& params, CompletionHandler completionHandler,
    ErrorHandler errorHandler, ZRAccountScope::Dropped dropped)
{
    auto [done, fail] =
        ZRAccountScope::current().guard(std::move(completionHandler), std::move(errorHandler), std::move(dropped));
    // The answer brings no record of the new report, only success or failure.
    return send(RoadExposePath, params, Support::noResult(), std::move(done), std::move(fail));
}
