#pragma once

#include "services/platformserver/ZRAccountScope.h"
#include "services/platformserver/ZRAppNetworkEngine.h"
#include "services/platformserver/ZRCivraAPeriodOfInterfaceResponseData.h"
#include "services/platformserver/ZRCivraFirstLevelMainMenuInterfaceParams.h"
#include "services/platformserver/ZRDeleteWZCarInterfaceParams.h"
#include "services/platformserver/ZRViolationQueriesInterfaceParams.h"
#include "services/platformserver/ZRWZCarInterfaceParams.h"

// The level-one menu and the car violation queries: unsigned GETs that each method builds and
// reads itself. The menu and car requests go to the platform server ("responseCode" envelope),
// the violation query to the info-source endpoint ("status" envelope). Each method returns the
// queued operation (nullptr when none was sent; the error handler has then been called).
class ZRCivraAPeriodNetworkEngine : public ZRAppNetworkEngine {
public:
    using CompletionHandler = GWNetworkEngineOperationOption::CompletionHandler;
    using ErrorHandler = GWNetworkEngineOperationOption::ErrorHandler;
    using Operation = QPointer<platform::HttpOperation>;

    static inline const QString FirstLevelMainMenuPath = QStringLiteral("civra/service/menu/levelonemenu/query");
    static inline const QString WZCarPath =
        QStringLiteral("civra/service/personalcenter/pcrelevance/queryKeyGroupListInPbt");
    static inline const QString DeleteWZCarPath =
        QStringLiteral("civra/service/personalcenter/pcrelevance/disableKeyGroup");
    static inline const QString ViolationQueriesPath = QStringLiteral("car_illegal/mobile/illegal/queryInfo.jhtml");
    static constexpr int ViolationQueriesPort = 52281;

    static ZRCivraAPeriodNetworkEngine& shareInstance();

    // The violation endpoint's host is the setting violationQueriesHost; its port 52281.
    ZRCivraAPeriodNetworkEngine(const QString& hostName, int port);

    QString violationQueriesHost() const { return m_violationQueriesHost; }
    int violationQueriesPort() const { return m_violationQueriesPort; }
    void setViolationQueriesEndpoint(const QString& host, int port);

    // The fixed client fields of the menu request, with the current city's code.
    static QJsonObject civraCommonParams();
    // "mobile" (the current user's or "unknown"), the fixed subscriber identity "imsi" (a
    // setting) and "os_type" "2".
    static QJsonObject violationQueriesCommonParams();
    // The given fields, then the record's fields over them.
    static QJsonObject connectCommonParams(const QJsonObject& commonParams, const GWInterfaceParams* businessParams);

    // Result: a QList<ZRLevelOneMenuListInfo> of "levelOneMenuListInfo" inside "data".
    Operation civraFirstLevelMainMenuWithParams(const std::shared_ptr<ZRCivraFirstLevelMainMenuInterfaceParams>& params,
                                                CompletionHandler completionHandler, ErrorHandler errorHandler);
    // Result: a QList<ZRQueriesCarInfo> of the "data" array.
    Operation wzCarInterfaceParamsWithParams(const std::shared_ptr<ZRWZCarInterfaceParams>& params,
                                             CompletionHandler completionHandler, ErrorHandler errorHandler,
                                             ZRAccountScope::Dropped dropped = {});
    // Result: the envelope's "msgInfo" text.
    Operation deleteWZCarInterfaceParamsWithParams(const std::shared_ptr<ZRDeleteWZCarInterfaceParams>& params,
                                                   CompletionHandler completionHandler, ErrorHandler errorHandler,
                                                   ZRAccountScope::Dropped dropped = {});
    // Result: a QList<ZRCarWZInfo> of the "CarWZInfo" array.
    Operation violationQueriesInterfaceParamsWithParams(
        const std::shared_ptr<ZRViolationQueriesInterfaceParams>& params, CompletionHandler completionHandler,
        ErrorHandler errorHandler, ZRAccountScope::Dropped dropped = {});

private:
    using Envelope = ZRCivraAPeriodOfInterfaceResponseData;
    using Result = std::function<QVariant(const Envelope& envelope)>;
    Operation platformGet(const QString& path, const QJsonObject& fields, Result result, bool readsCacheFlag,
                          CompletionHandler completionHandler, ErrorHandler errorHandler);

    QString m_violationQueriesHost;
    int m_violationQueriesPort = ViolationQueriesPort;
};
