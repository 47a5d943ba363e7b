#pragma once

#include "services/platformserver/ZRAppNetworkEngine.h"
#include "services/platformserver/ZRChannelNewsParams.h"
#include "services/platformserver/ZRCityScope.h"
#include "services/platformserver/ZRDetailNewsInfoParams.h"
#include "services/platformserver/ZRHomePageAppItemInterfaceParams.h"
#include "services/platformserver/ZRMainBannersParams.h"
#include "services/platformserver/ZRRecommendedNewsParams.h"
#include "services/platformserver/ZRSpashParams.h"

// The home page's and the news lists' requests: news pages, one news item, banner groups, app
// items and the splash information. Each takes its record and two handlers and returns the
// queued operation (nullptr when none was sent; the error handler has then been called).
class ZRNewsNetworkEngine : public ZRAppNetworkEngine {
public:
    using CompletionHandler = GWNetworkEngineOperationOption::CompletionHandler;
    using ErrorHandler = GWNetworkEngineOperationOption::ErrorHandler;
    using Operation = QPointer<platform::HttpOperation>;

    static inline const QString RecommendedNewsPath =
        QStringLiteral("civra-api-client-v7/civra/service/v7/gethomepageinfo");
    static inline const QString ChannelNewsPath = QStringLiteral("civra-api-client-v7/civra/service/v7/getinfolist");
    static inline const QString NewsInfoDetailPath =
        QStringLiteral("civra-api-client-v7/civra/service/v7/getinfodetail");
    static inline const QString MainBannersPath =
        QStringLiteral("civra-api-client-other/civra/service/adv/getBannerAdv");
    static inline const QString HomePageAppItemsPath =
        QStringLiteral("civra-api-client-v7/civra/service/v7/getsubsservice");
    static inline const QString SplashPath = QStringLiteral("exter.shtml");

    static ZRNewsNetworkEngine& shareInstance();

    ZRNewsNetworkEngine(const QString& hostName, int port);

    // Result: a two-element list: the answer's "first_visit_time" (a null text when absent),
    // then the QList<ZRNewsInfo> of "data" (invalid when "data" is not a list).
    Operation recommendedNewsWithParams(const std::shared_ptr<ZRRecommendedNewsParams>& params,
                                        CompletionHandler completionHandler, ErrorHandler errorHandler,
                                        ZRCityScope::Dropped dropped = {});
    Operation channelNewsWithParams(const std::shared_ptr<ZRChannelNewsParams>& params,
                                    CompletionHandler completionHandler, ErrorHandler errorHandler,
                                    ZRCityScope::Dropped dropped = {});
    // Result: the ZRNewsInfo of the first element of "data" (invalid when there is none).
    Operation newsInfoDetailWithParams(const std::shared_ptr<ZRDetailNewsInfoParams>& params,
                                       CompletionHandler completionHandler, ErrorHandler errorHandler);
    // The same request read without the frame's validation, path trimming and answer check.
    Operation newsInfoDetailDemoWithParams(const std::shared_ptr<ZRDetailNewsInfoParams>& params,
                                           CompletionHandler completionHandler, ErrorHandler errorHandler);
    // Result: a QList<ZRMainBanner>.
    Operation mainBannersWithParams(const std::shared_ptr<ZRMainBannersParams>& params,
                                    CompletionHandler completionHandler, ErrorHandler errorHandler,
                                    ZRCityScope::Dropped dropped = {});
    // Result: a QList<ZRHomePageAppItem>.
    Operation homePageAppItemsWithParams(const std::shared_ptr<ZRHomePageAppItemInterfaceParams>& params,
                                         CompletionHandler completionHandler, ErrorHandler errorHandler,
                                         ZRCityScope::Dropped dropped = {});
    // A signed GET of the splash host's "exter.shtml"; on success the result holds nothing.
    Operation SplashInfoWithParams(const std::shared_ptr<ZRSpashParams>& params, CompletionHandler completionHandler,
                                   ErrorHandler errorHandler, ZRCityScope::Dropped dropped = {});

    // The splash endpoint: "exter.shtml" on the splash host and port of the settings, unless set
    // here; empty without a host.
    QString splashURLString() const;
    void setSplashEndpoint(const QString& host, int port);

private:
    Operation enqueue(const QString& path, std::shared_ptr<GWInterfaceParams> params,
                      GWNetworkEngineOperationOption::ReturnResultHandler resultHandler,
                      CompletionHandler completionHandler, ErrorHandler errorHandler);

    std::optional<QString> m_splashHost;
    int m_splashPort = 0;
};
