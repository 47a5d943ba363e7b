#pragma once

#include "services/platformserver/ZRAccountScope.h"
#include "services/platformserver/ZRAppNetworkEngine.h"
#include "services/platformserver/ZRCityScope.h"
#include "services/platformserver/ZRGetPersonInfoInterfaceParams.h"
#include "services/platformserver/ZRGetPointsInterfaceParams.h"
#include "services/platformserver/ZRInitializationPasswordInterfaceParams.h"
#include "services/platformserver/ZRIsRegisterMobileInterfaceParams.h"
#include "services/platformserver/ZRIsRepeatingNameInterfaceParams.h"
#include "services/platformserver/ZRItationcodeParams.h"
#include "services/platformserver/ZRModifyPasswordInterfaceParams.h"
#include "services/platformserver/ZRShareFriendInterfaceParams.h"
#include "services/platformserver/ZRSimpleRegisterInterfaceParams.h"
#include "services/platformserver/ZRUpdatePersonInfoInterfaceParams.h"

// The later account operations: password change, registration by SMS code, the initial
// password, person information, points, invitation codes, sharing with friends, a few checks
// and the city's main-page items. Signed POSTs with the "result_code" envelope; its common
// fields carry no "mobile" and fix both coordinates to "unknown". Each request method returns
// the queued operation (nullptr when none was sent; the error handler has then been called).
class ZRCivraSecondTermNetworkEngine : public ZRAppNetworkEngine {
public:
    using CompletionHandler = GWNetworkEngineOperationOption::CompletionHandler;
    using ErrorHandler = GWNetworkEngineOperationOption::ErrorHandler;
    using Operation = QPointer<platform::HttpOperation>;

    static inline const QString ModifyPasswordPath =
        QStringLiteral("civra-api-client-other/kqpe/civra/service/user/userinfomodify/encryptuserinfomodify");
    static inline const QString IsRegisterMobilePath =
        QStringLiteral("civra-api-client-major/civra/service/user/isRegisterMobile");
    static inline const QString SendCaptchaPath =
        QStringLiteral("civra-api-client-major/civra/service/user/sendCaptcha");
    static inline const QString IsRepeatingNamePath =
        QStringLiteral("civra-api-client-major/civra/service/user/isRepeatingName");
    static inline const QString VerifyCaptchaPath =
        QStringLiteral("civra-api-client-major/civra/service/user/verifyCaptcha");
    static inline const QString UpdatePersonInfoPath =
        QStringLiteral("civra-api-client-major/civra/service/user/updatePerInfo");
    static inline const QString GetPointsPath = QStringLiteral("civra-api-client-other/civra/service/points/getPoints");
    static inline const QString GetPersonInfoPath =
        QStringLiteral("civra-api-client-major/civra/service/user/getPerInfo");
    static inline const QString MainPageAppItemsPath = QStringLiteral("civra/service/menu/levelonemenu/query");
    static inline const QString ShareFriendPath = QStringLiteral("civra-api-client-other/civra/service/share");
    static inline const QString InitializationPasswordPath =
        QStringLiteral("civra-api-client-other/civra/service/getDefaultSms");
    static inline const QString SimpleRegisterPath =
        QStringLiteral("civra-api-client-major/civra/service/user/simpleRegister");
    static inline const QString UpdateInvitationcodePath =
        QStringLiteral("civra-api-client-major/civra/service/user/updateinvitationcode");

    static ZRCivraSecondTermNetworkEngine& shareInstance();

    ZRCivraSecondTermNetworkEngine(const QString& hostName, int port);

    // The signed common fields: ZRRequestSupport::clientFields(), "timestamp", "sign" and
    // "base_line".
    QJsonObject commonParamsWithInterfaceParams(const GWInterfaceParams* params) override;

    // Enciphers both passwords in the record (3DES, Base64, percent-encoded) before sending.
    Operation modifyPasswordWithParams(const std::shared_ptr<ZRModifyPasswordInterfaceParams>& params,
                                       CompletionHandler completionHandler, ErrorHandler errorHandler,
                                       ZRAccountScope::Dropped dropped = {});
    Operation isRegisterMobileWithParams(const std::shared_ptr<ZRIsRegisterMobileInterfaceParams>& params,
                                         CompletionHandler completionHandler, ErrorHandler errorHandler);
    Operation sendCaptchaWithParams(const std::shared_ptr<ZRAppInterfaceParams>& params,
                                    CompletionHandler completionHandler, ErrorHandler errorHandler);
    Operation isRepeatingNameWithParams(const std::shared_ptr<ZRIsRepeatingNameInterfaceParams>& params,
                                        CompletionHandler completionHandler, ErrorHandler errorHandler);
    Operation verifyCaptchaWithParams(const std::shared_ptr<ZRAppInterfaceParams>& params,
                                      CompletionHandler completionHandler, ErrorHandler errorHandler);
    Operation updatePersonInfoWithParams(const std::shared_ptr<ZRUpdatePersonInfoInterfaceParams>& params,
                                         CompletionHandler completionHandler, ErrorHandler errorHandler,
                                         ZRAccountScope::Dropped dropped = {});
    // Result: a ZRUserInfo of "data".
    Operation getPointsWithParams(const std::shared_ptr<ZRGetPointsInterfaceParams>& params,
                                  CompletionHandler completionHandler, ErrorHandler errorHandler,
                                  ZRAccountScope::Dropped dropped = {});
    // Result: a ZRUserInfo of "data".
    Operation getPerInfoWithParams(const std::shared_ptr<ZRGetPersonInfoInterfaceParams>& params,
                                   CompletionHandler completionHandler, ErrorHandler errorHandler,
                                   ZRAccountScope::Dropped dropped = {});
    // Result: a ZRMainPageAppItems of "data".
    Operation mainPageAppItemsWithParams(const std::shared_ptr<GWInterfaceParams>& params,
                                         CompletionHandler completionHandler, ErrorHandler errorHandler,
                                         ZRCityScope::Dropped dropped = {});
    // Result: the text "desc" of "data".
    Operation shareFriendParamWithParams(const std::shared_ptr<ZRShareFriendInterfaceParams>& params,
                                         CompletionHandler completionHandler, ErrorHandler errorHandler);
    // Result: the answer's own "result_desc" text.
    Operation initializationPasswordParamWithParams(
        const std::shared_ptr<ZRInitializationPasswordInterfaceParams>& params, CompletionHandler completionHandler,
        ErrorHandler errorHandler);
    // Enciphers the SMS code in the record before it is signed and sent. Result: the text
    // "result_desc" of "data".
    Operation simpleRegisterParamWithParams(const std::shared_ptr<ZRSimpleRegisterInterfaceParams>& params,
                                            CompletionHandler completionHandler, ErrorHandler errorHandler);
    Operation updateInvitationcodeWithParams(const std::shared_ptr<ZRItationcodeParams>& params,
                                             CompletionHandler completionHandler, ErrorHandler errorHandler,
                                             ZRAccountScope::Dropped dropped = {});

    // The enciphered form of a password or SMS code: 3DES under the DES key, Base64, then
    // percent-encoded. A text without a value stays without one.
    static QString encipheredField(const QString& text);

private:
    Operation send(const QString& path, std::shared_ptr<GWInterfaceParams> params,
                   GWNetworkEngineOperationOption::ReturnResultHandler resultHandler,
                   CompletionHandler completionHandler, ErrorHandler errorHandler);
};
