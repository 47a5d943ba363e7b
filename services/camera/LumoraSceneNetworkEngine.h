#pragma once

#include "platform/Error.h"
#include "platform/HttpEngine.h"
#include "services/camera/VRTInterfaceArgumentsAddVizoComment.h"
#include "services/camera/VRTInterfaceArgumentsCommentSysDictionary.h"
#include "services/camera/VRTInterfaceArgumentsHotCityBannerInfo.h"
#include "services/camera/VRTInterfaceArgumentsHotCityInfoList.h"
#include "services/camera/VRTInterfaceArgumentsPanvizorClassification.h"
#include "services/camera/VRTInterfaceArgumentsPanvizorList.h"
#include "services/camera/VRTInterfaceArgumentsPanvizorPlay.h"
#include "services/camera/VRTInterfaceArgumentsRecommendScenery.h"
#include "services/camera/VRTInterfaceArgumentsSceneryVizos.h"
#include "services/camera/VRTInterfaceArgumentsSearchScenesByKeyword.h"
#include "services/camera/VRTInterfaceArgumentsStarRankScenes.h"
#include "services/camera/VRTInterfaceArgumentsVizoComments.h"
#include "services/camera/VRTInterfaceArgumentsVizoPlayCallBack.h"
#include "services/camera/VRTInterfaceArgumentsVizosByLatitudeLongitude.h"
#include "services/camera/VRTInterfaceArgumentsZvDynamicStateVizoimage.h"
#include "services/camera/VRTInterfaceResponseData.h"
#include "services/camera/VRTInterfaceReturnResult.h"

#include <QDateTime>
#include <QJsonObject>
#include <QPointer>
#include <QString>
#include <functional>

// The camera service's engine: GETs of "vizoapi/router/rest" on the service's host, port 61510,
// naming the operation in "method" and carrying the signed common arguments and the argument
// record's fields. Each request ends in exactly one call of its success or error handler on the
// main thread; a failed check calls the error handler before the method returns, sends nothing
// and returns no operation. The argument record is the caller's own: validation gives its unset
// texts empty ones. returnObject holds a QList of the row's records, one record
// (std::optional), or a text. Nothing of a request or an answer is logged.
class LumoraSceneNetworkEngine : public platform::HttpEngine {
public:
    using SuccessHandler = std::function<void(const VRTInterfaceReturnResult& result)>;
    using ErrorHandler = std::function<void(const platform::Error& error)>;
    using Operation = QPointer<platform::HttpOperation>;
    // Reads the result object from the envelope; true delivers it.
    using ParseBlock =
        std::function<bool(const VRTInterfaceResponseData& response, QVariant* result, const ErrorHandler& onError)>;

    static constexpr int ServicePort = 61510;
    static inline const QString ServicePath = QStringLiteral("vizoapi/router/rest");
    static inline const QString ErrorDomain = QStringLiteral("LumoraSceneNetworkEngineErrorDomain");

    // The one engine, made on first use with the configured host, key and secret.
    static LumoraSceneNetworkEngine& shareInstance();

    LumoraSceneNetworkEngine(const QString& hostName, int port, const QString& appSecret, const QString& appKey);

    QString appSecret() const { return m_appSecret; }
    QString appKey() const { return m_appKey; }
    void setAppSecret(const QString& secret) { m_appSecret = secret; }
    void setAppKey(const QString& key) { m_appKey = key; }
    // For tests: the clock of the common arguments; empty restores the system clock.
    void setClock(std::function<QDateTime()> clock) { m_clock = std::move(clock); }

    // "area/getProvinceAndCityLikeCivra": QList<VRTProvince> from "provinces".
    Operation allCityAreaOnSuccess(SuccessHandler onSuccess, ErrorHandler onError);
    // "vizo/list": QList<VRTPanvizor> from "vizos".
    Operation panvizorListWithArguments(VRTInterfaceArgumentsPanvizorList& arguments, SuccessHandler onSuccess,
                                        ErrorHandler onError);
    // "action/listNormalAndVizos": QList<VRTAction> from "actions".
    Operation panvizorClassificationWithArguments(VRTInterfaceArgumentsPanvizorClassification& arguments,
                                                  SuccessHandler onSuccess, ErrorHandler onError);
    // "action/listRecommend": QList<VRTAction> from "actions".
    Operation recommendSceneryWithArguments(VRTInterfaceArgumentsRecommendScenery& arguments, SuccessHandler onSuccess,
                                            ErrorHandler onError);
    // "action/showMult": std::optional<VRTAction> with its cameras from the answer's "vizos" from "action".
    Operation sceneryVizosWithArguments(VRTInterfaceArgumentsSceneryVizos& arguments, SuccessHandler onSuccess,
                                        ErrorHandler onError);
    // "bannerhomepage/getAllBanner": QList<VRTSceneryBanner> from "bannerhomepages".
    Operation sceneryBannersOnSuccess(SuccessHandler onSuccess, ErrorHandler onError);
    // "vizo/getByLatitudeLongitude": QList<VRTPanvizor> from "vizos".
    Operation vizosByLatitudeLongitudeWithArguments(VRTInterfaceArgumentsVizosByLatitudeLongitude& arguments,
                                                    SuccessHandler onSuccess, ErrorHandler onError);
    // "zvpstacticsvizoimg/getZvVizoImgList": QList<VRTZvpstacticsVizoImage> from "zvpstacticsVizoimgs".
    Operation zvDynamicStateVizoimageWithArguments(VRTInterfaceArgumentsZvDynamicStateVizoimage& arguments,
                                                   SuccessHandler onSuccess, ErrorHandler onError);
    // "sysdictionary/getDictionary": QList<VRTCommentSysDictionary> from "sysDictionaries".
    Operation commentSysDictionaryWithArguments(VRTInterfaceArgumentsCommentSysDictionary& arguments,
                                                SuccessHandler onSuccess, ErrorHandler onError);
    // "vizocomment/getComment": QList<VRTVizoComment> from "vizoComments".
    Operation vizoCommentsWithArguments(VRTInterfaceArgumentsVizoComments& arguments, SuccessHandler onSuccess,
                                        ErrorHandler onError);
    // "vizocomment/addComment": the answer's "msg" text from "msg".
    Operation AddVizoCommentWithArguments(VRTInterfaceArgumentsAddVizoComment& arguments, SuccessHandler onSuccess,
                                          ErrorHandler onError);
    // "action/listStarRank": QList<VRTAction> from "actions".
    Operation starRankScenesWithArguments(VRTInterfaceArgumentsStarRankScenes& arguments, SuccessHandler onSuccess,
                                          ErrorHandler onError);
    // "action/search": QList<VRTAction> from "actions".
    Operation searchScenesByKeywordWithArguments(VRTInterfaceArgumentsSearchScenesByKeyword& arguments,
                                                 SuccessHandler onSuccess, ErrorHandler onError);
    // "area/hotarea": QList<VRTArea> from "areas".
    Operation hotCityInfoListWithArguments(VRTInterfaceArgumentsHotCityInfoList& arguments, SuccessHandler onSuccess,
                                           ErrorHandler onError);
    // "vizo/play": std::optional<VRTPanvizor> from "vizo".
    Operation panvizorPlayWithArguments(VRTInterfaceArgumentsPanvizorPlay& arguments, SuccessHandler onSuccess,
                                        ErrorHandler onError);
    // "vizo/playCallback": the answer's "msg" text from "msg".
    Operation vizoPlayCallBackWithArguments(VRTInterfaceArgumentsVizoPlayCallBack& arguments, SuccessHandler onSuccess,
                                            ErrorHandler onError);
    // "action/listBest": QList<VRTAction> from "actions".
    Operation HotCityBannerInfoWithArguments(VRTInterfaceArgumentsHotCityBannerInfo& arguments,
                                             SuccessHandler onSuccess, ErrorHandler onError);

    // Validates the caller's record (which fills its unset texts with empty ones), builds the
    // field set and queues the GET; none when validation failed or no host is set (the error
    // handler has then been called).
    Operation operationWithPath(const QString& apiMethod, VRTInterfaceArgumentsBase* arguments,
                                std::function<void(platform::HttpOperation* completedOperation)> completionHandler,
                                ErrorHandler errorHandler);
    bool validateAruguments(VRTInterfaceArgumentsBase* arguments, const ErrorHandler& errorHandler) const;
    bool validateUserIdentity(platform::Error* error) const;
    // "sign", "app_key", "sign_method", "format", "v" and "timestamp", for one current date.
    QJsonObject commonArgument() const;
    // Upper-case MD5 of appSecret, the timestamp text, appKey and appSecret.
    QString signWithTimestampString(const QDateTime& date) const;
    // "yyyyMMddHHmmss" in local time.
    static QString formatDate(const QDateTime& date);
    // True with the envelope when the answer is a JSON object whose returnCode is absent or 1;
    // otherwise reports the failure through the error handler.
    static bool getResponseData(VRTInterfaceResponseData* response, const QString& resultObjectKey,
                                platform::HttpOperation* operation, const ErrorHandler& errorHandler);
    static void parseReturnObjectFromOperation(platform::HttpOperation* operation, const QString& key,
                                               const ParseBlock& parseBlock, const SuccessHandler& successHandler,
                                               const ErrorHandler& errorHandler);
    // Domain LumoraSceneNetworkEngineErrorDomain, code 0.
    static platform::Error errorWithDescription(const QString& description);

private:
    Operation request(const QString& apiMethod, VRTInterfaceArgumentsBase* arguments, const QString& key,
                      ParseBlock parseBlock, SuccessHandler onSuccess, ErrorHandler onError);
    template <typename T>
    Operation listRequest(const QString& apiMethod, VRTInterfaceArgumentsBase* arguments, const QString& key,
                          SuccessHandler onSuccess, ErrorHandler onError);

    QString m_appSecret;
    QString m_appKey;
    std::function<QDateTime()> m_clock;
};
