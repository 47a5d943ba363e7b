#pragma once

#include "services/platformserver/ZRAccountScope.h"
#include "services/platformserver/ZRAppNetworkEngine.h"
#include "services/platformserver/ZRBandingSendCaptchaInterfaceParams.h"
#include "services/platformserver/ZRFlowQueryInterfaceParams.h"
#include "services/platformserver/ZRIsFirstUseThirdPartyLandInterfaceParams.h"
#include "services/platformserver/ZRIsRegisterMobileInterfaceParams.h"
#include "services/platformserver/ZRMobileIsBangThirdPartyInterfaceParams.h"
#include "services/platformserver/ZRThirdAccountSaveInterfaceParams.h"
#include "services/platformserver/ZRVerifyCaptchaInterfaceParams.h"

// The user services of social-network login and of the person centre: first login, mobile
// registered or bound, the SMS captcha of the binding page, saving a binding, and the telecom
// data-flow and points queries. Each method builds its signed field set (the common fields with
// a mobile, then one timestamp and its signature, then the record), posts it as JSON itself and
// reads the "result_code" envelope; it returns the queued operation (nullptr when none was
// sent; the error handler has then been called).
class ZRPersonCenterNetworkEngine : public ZRAppNetworkEngine {
public:
    using CompletionHandler = GWNetworkEngineOperationOption::CompletionHandler;
    using ErrorHandler = GWNetworkEngineOperationOption::ErrorHandler;
    using Operation = QPointer<platform::HttpOperation>;

    static inline const QString IsRegisterMobilePath =
        QStringLiteral("civra-api-client-major/civra/service/user/isRegisterMobile");
    static inline const QString SendCaptchaPath =
        QStringLiteral("civra-api-client-major/civra/service/user/sendCaptcha");
    static inline const QString VerifyCaptchaPath =
        QStringLiteral("civra-api-client-major/civra/service/user/verifyCaptcha");
    static inline const QString IsFirstUseThirdPartyLandPath =
        QStringLiteral("civra-api-client-major/civra/service/user/firstLogin");
    static inline const QString MobileIsBangThirdPartyLandPath =
        QStringLiteral("civra-api-client-major/civra/service/user/isBandingMobile");
    static inline const QString ThirdAccountSavePath =
        QStringLiteral("civra-api-client-major/civra/service/user/thirdAccountSave");
    static inline const QString FlowQueryPath = QStringLiteral("civra-api-client-other/civra/service/flow/flowQuery");
    static inline const QString SkelboJiFenPath =
        QStringLiteral("civra-api-client-other/civra/service/integral/availableIntegralQueryController");
    static inline const QString ChannelType = QStringLiteral("quenlowen");

    static ZRPersonCenterNetworkEngine& shareInstance();

    ZRPersonCenterNetworkEngine(const QString& hostName, int port);

    // The unsigned common fields with "mobile": the given one when not empty, else the current
    // user's, else "unknown". A field whose source has no value is left out.
    QJsonObject zrCommonParamsWithMobile(const QString& mobile) const;
    // The current time as "yyyy-MM-dd HH:mm:ss".
    QString timestamp() const;
    // The common fields, "timestamp" and its "sign", then the record's fields over them.
    QJsonObject connectSignWithCommonParams(const QJsonObject& commonParams,
                                            const GWInterfaceParams* businessParams) const;

    // Result: the answer's "data" as it is.
    Operation isRegisterMobileWithParams(const std::shared_ptr<ZRIsRegisterMobileInterfaceParams>& params,
                                         CompletionHandler completionHandler, ErrorHandler errorHandler);
    // Result: the answer's "result_code" as it is.
    Operation sendCaptchaWithParams(const std::shared_ptr<ZRBandingSendCaptchaInterfaceParams>& params,
                                    CompletionHandler completionHandler, ErrorHandler errorHandler);
    // Result: the answer's "data" as it is.
    Operation verifyCaptchaWithParams(const std::shared_ptr<ZRVerifyCaptchaInterfaceParams>& params,
                                      CompletionHandler completionHandler, ErrorHandler errorHandler);
    // Result: a ZRThirdPartyAccountLoginUserInfo of "data".
    Operation isFirstUseThirdPartyLandWithParams(
        const std::shared_ptr<ZRIsFirstUseThirdPartyLandInterfaceParams>& params, CompletionHandler completionHandler,
        ErrorHandler errorHandler);
    // Result: a ZRThirdPartyAccountLoginUserInfo of "data".
    Operation mobileIsBangThirdPartyLandWithParams(
        const std::shared_ptr<ZRMobileIsBangThirdPartyInterfaceParams>& params, CompletionHandler completionHandler,
        ErrorHandler errorHandler);
    // Result: the answer's "result_code" as it is.
    Operation thirdAccountSaveWithParams(const std::shared_ptr<ZRThirdAccountSaveInterfaceParams>& params,
                                         CompletionHandler completionHandler, ErrorHandler errorHandler,
                                         ZRAccountScope::Dropped dropped = {});
    // Result: a QList<ZRflowQueryInfo> of the "data" array.
    Operation flowQueryWithParams(const std::shared_ptr<ZRFlowQueryInterfaceParams>& params,
                                  CompletionHandler completionHandler, ErrorHandler errorHandler,
                                  ZRAccountScope::Dropped dropped = {});
    // Result: a ZRSkelboJiFenInfo of "data".
    Operation skelboJiFenWithParams(const std::shared_ptr<ZRFlowQueryInterfaceParams>& params,
                                    CompletionHandler completionHandler, ErrorHandler errorHandler,
                                    ZRAccountScope::Dropped dropped = {});

private:
    using Result = std::function<QVariant(const QJsonObject& answer)>;
    Operation post(const QString& path, const QString& mobile, const GWInterfaceParams* params, Result result,
                   bool readsCacheFlag, CompletionHandler completionHandler, ErrorHandler errorHandler);
};
