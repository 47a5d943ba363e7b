#pragma once

#include "services/platformserver/ZRAccountScope.h"
#include "services/platformserver/ZRAppNetworkEngine.h"
#include "services/platformserver/ZRModifyUserCollectionInterfaceParams.h"
#include "services/platformserver/ZRNearbyRoadConditionInterfaceParams.h"
#include "services/platformserver/ZRRoadConditionBroadcastDetailInterfaceParams.h"
#include "services/platformserver/ZRRoadConditionBroadcastInterfaceParams.h"
#include "services/platformserver/ZRRoadConditionCommentListInterfaceParams.h"
#include "services/platformserver/ZRRoadConditionPraiseInterfaceParams.h"
#include "services/platformserver/ZRRoadConditionPublishCommentInterfaceParams.h"
#include "services/platformserver/ZRRoadConditionReportInterfaceParams.h"
#include "services/platformserver/ZRUserCollectionInterfaceParams.h"

// The road-condition broadcasts: lists, detail, nearby and collected roads, collecting,
// comments, praise and reports. Signed POSTs with the "result_code" envelope; the common fields
// add the current position, and every unset text field of the record's own class is sent as
// "unknown" (filled after the signature was made). Each method returns the queued operation
// (nullptr when none was sent; the error handler has then been called).
class ZRRoadConditionBroadcastNetworkEngine : public ZRAppNetworkEngine {
public:
    using CompletionHandler = GWNetworkEngineOperationOption::CompletionHandler;
    using ErrorHandler = GWNetworkEngineOperationOption::ErrorHandler;
    using Operation = QPointer<platform::HttpOperation>;

    static inline const QString RoadListPath =
        QStringLiteral("civra-api-client-other/civra/service/lbs/road/getRoadList");
    static inline const QString RoadDetailPath =
        QStringLiteral("civra-api-client-other/civra/service/lbs/road/getRoadDetail");
    static inline const QString CollectionListPath =
        QStringLiteral("civra-api-client-other/civra/service/lbs/road/getCollectionList");
    static inline const QString CollectPath = QStringLiteral("civra-api-client-other/civra/service/lbs/road/collect");
    static inline const QString NearRoadListPath =
        QStringLiteral("civra-api-client-other/civra/service/lbs/road/getNearRoadList");
    static inline const QString NearSimpleRoadListPath =
        QStringLiteral("civra-api-client-other/civra/service/lbs/road/getNearSimpleRoadList");
    static inline const QString ReleaseCommentPath =
        QStringLiteral("civra-api-client-other/civra/service/civraReleaseComment");
    static inline const QString CommentListPath = QStringLiteral("civra-api-client-other/civra/service/civraComment");
    static inline const QString PraisePath = QStringLiteral("civra-api-client-other/civra/service/civraGeneralPraise");
    static inline const QString RoadExposePath =
        QStringLiteral("civra-api-client-other/civra/service/lbs/road/addRoadExpose");
    static inline const QString UnsetText = QStringLiteral("unknown");
    static inline const QString EmptyDetailDescription = QStringLiteral("无法获取路况详情");

    static ZRRoadConditionBroadcastNetworkEngine& shareInstance();

    ZRRoadConditionBroadcastNetworkEngine(const QString& hostName, int port);

    // The fifteen common fields, signed with the record's business string.
    QJsonObject commonParamsWithInterfaceParams(const GWInterfaceParams* params) override;
    // The common fields (signed first), then the record's fields after its unset texts were
    // set to "unknown".
    QJsonObject paramsWithWritableInterfaceParams(GWInterfaceParams* params);
    platform::HttpOperation* operationWithOption(const Option& option) override;

    // Result: a QList<ZRRoadConditionBroadcastInfo>.
    Operation roadConditionBroadcastWithParams(const std::shared_ptr<ZRRoadConditionBroadcastInterfaceParams>& params,
                                               CompletionHandler completionHandler, ErrorHandler errorHandler);
    // Result: a ZRRoadConditionBroadcastDetailInfo; an empty detail is the error "无法获取路况详情".
    Operation roadConditionBroadcastDetailWithParams(
        const std::shared_ptr<ZRRoadConditionBroadcastDetailInterfaceParams>& params,
        CompletionHandler completionHandler, ErrorHandler errorHandler);
    // Result: a QList<ZRRoadConditionBroadcastDetailInfo>.
    Operation userCollecionRoadConditionBroadcastDetailWithParams(
        const std::shared_ptr<ZRUserCollectionInterfaceParams>& params, CompletionHandler completionHandler,
        ErrorHandler errorHandler, ZRAccountScope::Dropped dropped = {});
    // Sets the record's operation type to "1" (collect) or "2" (uncollect).
    Operation addUserCollecionWithParams(const std::shared_ptr<ZRModifyUserCollectionInterfaceParams>& params,
                                         CompletionHandler completionHandler, ErrorHandler errorHandler,
                                         ZRAccountScope::Dropped dropped = {});
    Operation removeUserCollecionWithParams(const std::shared_ptr<ZRModifyUserCollectionInterfaceParams>& params,
                                            CompletionHandler completionHandler, ErrorHandler errorHandler,
                                            ZRAccountScope::Dropped dropped = {});
    // Result: a QList<ZRNearbyRoadConditionBroadcastInfo>.
    Operation nearbyRoadConditionWithParams(const std::shared_ptr<ZRNearbyRoadConditionInterfaceParams>& params,
                                            CompletionHandler completionHandler, ErrorHandler errorHandler);
    // Result: a QList<ZRNearbySimpleRoadConditionBroadcastInfo>.
    Operation nearbySimpleRoadConditionWithParams(const std::shared_ptr<GWInterfaceParams>& params,
                                                  CompletionHandler completionHandler, ErrorHandler errorHandler);
    Operation publishCommentRoadConditionWithParams(
        const std::shared_ptr<ZRRoadConditionPublishCommentInterfaceParams>& params,
        CompletionHandler completionHandler, ErrorHandler errorHandler, ZRAccountScope::Dropped dropped = {});
    // Result: a QList<ZRRoadConditionCommentInfo>.
    Operation commentListRoadConditionWithParams(
        const std::shared_ptr<ZRRoadConditionCommentListInterfaceParams>& params, CompletionHandler completionHandler,
        ErrorHandler errorHandler);
    Operation praiseRoadConditionWithParams(const std::shared_ptr<ZRRoadConditionPraiseInterfaceParams>& params,
                                            CompletionHandler completionHandler, ErrorHandler errorHandler,
                                            ZRAccountScope::Dropped dropped = {});
    Operation reportRoadConditionWithParams(const std::shared_ptr<ZRRoadConditionReportInterfaceParams>& params,
                                            CompletionHandler completionHandler, ErrorHandler errorHandler,
                                            ZRAccountScope::Dropped dropped = {});

private:
    Operation send(const QString& path, std::shared_ptr<GWInterfaceParams> params,
                   GWNetworkEngineOperationOption::ReturnResultHandler resultHandler,
                   CompletionHandler completionHandler, ErrorHandler errorHandler);
};
