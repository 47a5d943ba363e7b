#pragma once

#include "services/frame/GWNetworkEngine.h"
#include "services/platformserver/ZRAddPhotoCollectInterfaceParams.h"
#include "services/platformserver/ZRAddPhotoCommentInterfaceParams.h"
#include "services/platformserver/ZRCancelPhotoCollectInterfaceParams.h"
#include "services/platformserver/ZRCancelPhotoPraiseInterfaceParams.h"
#include "services/platformserver/ZRCheckUpdateInterfaceParams.h"
#include "services/platformserver/ZRDeleteMyPhotoCommentInterfaceParams.h"
#include "services/platformserver/ZRFlowQueryInterfaceParams.h"
#include "services/platformserver/ZRForgetPasswordInterfaceParams.h"
#include "services/platformserver/ZRHotPhotosInterfaceParams.h"
#include "services/platformserver/ZRLoginInterfaceParams.h"
#include "services/platformserver/ZRMainMessageInterfaceParams.h"
#include "services/platformserver/ZRMainPageAppItemsIterfaceParams.h"
#include "services/platformserver/ZRMinePhotoInterfaceParams.h"
#include "services/platformserver/ZRModifyNameInterfaceParams.h"
#include "services/platformserver/ZRPhotoCollectListInterfaceParams.h"
#include "services/platformserver/ZRPhotoCommentInterfaceParams.h"
#include "services/platformserver/ZRPhotoPraiseInterfaceParams.h"
#include "services/platformserver/ZRPhotoPublishInterfaceParams.h"
#include "services/platformserver/ZRPhotoSearchInterfaceParams.h"
#include "services/platformserver/ZRPhotoSpecialInterfaceParams.h"
#include "services/platformserver/ZRQueryQPMChargesInterfaceParams.h"
#include "services/platformserver/ZRRarUzudOvoPhotoListInterfaceParams.h"
#include "services/platformserver/ZRRecentPhotosInterfaceParams.h"
#include "services/platformserver/ZRRegisterInterfaceParams.h"
#include "services/platformserver/ZRRelevantParamInterfaceParams.h"
#include "services/platformserver/ZRSendCaptchaInterfaceParams.h"
#include "services/platformserver/ZRShareFriendInterfaceParams.h"
#include "services/platformserver/ZRSpecialPhotoListInterfaceParams.h"
#include "services/platformserver/ZRSplashImagesInterfaceParams.h"
#include "services/platformserver/ZRSuggestInterfaceParams.h"
#include "services/platformserver/ZRSuggestListInterfaceParams.h"
#include "services/platformserver/ZRUpdateHeadProtraitInterfaceParams.h"
#include "services/platformserver/ZRUploadImageInterfaceParams.h"
#include "services/platformserver/ZRUploadMultiImagesInterfaceParams.h"
#include "services/platformserver/ZRUserSignInterfaceParams.h"
#include "services/platformserver/ZRkeyWordSearchPhotoSpecialInterfaceParams.h"

#include "services/platformserver/ZRAccountScope.h"
#include "services/platformserver/ZRCityScope.h"
#include <QSize>
#include <memory>

class QHttpMultiPart;
class ZRCivraSecondTermInterfaceResponseData;

// The service-type engine. Most requests are GETs of "exter.shtml" naming their operation by a
// four-digit "serviceType" code, with unsigned common fields and the "status" / "desc"
// envelope; a few go to their own paths with their own common fields and the "responseCode"
// envelope; the uploads post multipart forms. The whole answer is the payload of a service-type
// request; its result handler picks its part. Every request ends in exactly one call of its
// completion or error handler, on the main thread.
class ZRCivraFirstTermNetworkEngine : public GWNetworkEngine {
public:
    using CompletionHandler = GWNetworkEngineOperationOption::CompletionHandler;
    using ErrorHandler = GWNetworkEngineOperationOption::ErrorHandler;
    using Operation = QPointer<platform::HttpOperation>;
    template <typename T>
    using Params = std::shared_ptr<T>;

    static inline const QString MissingStatusDescription = QStringLiteral("平台返回接口格式错误，不包含status字段");
    // An upload answered with fewer file records than files sent.
    static inline const QString IncompleteUploadDescription = QStringLiteral("上传图片失败");

    static ZRCivraFirstTermNetworkEngine& shareInstance();

    ZRCivraFirstTermNetworkEngine(const QString& hostName, int port);

    // Hooks of the frame: the service-type common fields, the record's set fields over them
    // (a record field without a value is left out and leaves a common field of its key in
    // place), and the "status" envelope.
    QJsonObject commonParamsWithInterfaceParams(const GWInterfaceParams* params) override;
    QJsonObject paramsWithInterfaceParams(const GWInterfaceParams* params) override;
    std::optional<QJsonValue> getReturnResultFromDictionary(const QJsonObject& answer, const Option& option) override;

    QJsonObject loginCommonParams() const;
    QJsonObject signCommonParams() const;
    static QJsonObject connectCommonParams(const QJsonObject& commonParams, const GWInterfaceParams* businessParams);

    static QString TripleDES(const QString& text, int encryptOrDecrypt, const QString& key);
    static QString md5(const QString& text);
    // Milliseconds since 1970 as integer text.
    static QString getCurrentTime();
    // The share request's signature: its own timestamp and the MD5 key, 3DES, Base64, escaped.
    static QString getSign();
    // The password as the servers take it: 3DES under the DES key, Base64, percent-encoded.
    static QString passwordCipher(const QString& password);
    // "W*H" of a screen in pixels: points times scale, each truncated.
    static QString screenResolution(const QSize& points, float scale);

    // --- accounts, settings, menus, splash images, charges -------------------------------
    Operation forgetPasswordWithParams(const Params<ZRForgetPasswordInterfaceParams>& params,
                                       CompletionHandler completionHandler, ErrorHandler errorHandler);
    Operation sendCaptchaWithParams(const Params<ZRSendCaptchaInterfaceParams>& params,
                                    CompletionHandler completionHandler, ErrorHandler errorHandler);
    Operation modifyNameParamWithParams(const Params<ZRModifyNameInterfaceParams>& params,
                                        CompletionHandler completionHandler, ErrorHandler errorHandler,
                                        ZRAccountScope::Dropped dropped = {});
    // returnObject: the answer's "desc" text.
    Operation suggestWithParams(const Params<ZRSuggestInterfaceParams>& params, CompletionHandler completionHandler,
                                ErrorHandler errorHandler);
    // returnObject: the answer's "list" as a QVariantList.
    Operation suggestListWithParams(const Params<ZRSuggestListInterfaceParams>& params,
                                    CompletionHandler completionHandler, ErrorHandler errorHandler,
                                    ZRAccountScope::Dropped dropped = {});
    // returnObject: ZRRelevantParamInfo of the first "codelist" element, or none.
    Operation getRelevantParamWithParams(const Params<ZRRelevantParamInterfaceParams>& params,
                                         CompletionHandler completionHandler, ErrorHandler errorHandler);
    // returnObject: ZRCheckUpdateInfo of the whole answer. The caller sets the service type.
    Operation checkUpdateWithParams(const Params<ZRCheckUpdateInterfaceParams>& params,
                                    CompletionHandler completionHandler, ErrorHandler errorHandler);
    // returnObject: QList<ZRMainMessageInfo> of "advs". The caller sets the service type.
    Operation mainMessageParamWithParams(const Params<ZRMainMessageInterfaceParams>& params,
                                         CompletionHandler completionHandler, ErrorHandler errorHandler,
                                         ZRCityScope::Dropped dropped = {});
    // returnObject: ZRSplashImagesInfo of "date", or none. The caller sets the service type.
    Operation splashImagesWithParams(const Params<ZRSplashImagesInterfaceParams>& params,
                                     CompletionHandler completionHandler, ErrorHandler errorHandler,
                                     ZRCityScope::Dropped dropped = {});
    // returnObject: QList<ZRProvinceInfo> of "provinces".
    Operation cityInfoCompletionHandler(CompletionHandler completionHandler, ErrorHandler errorHandler);
    // Enciphers the record's password in place.
    Operation registerWithParams(const Params<ZRRegisterInterfaceParams>& params, CompletionHandler completionHandler,
                                 ErrorHandler errorHandler);
    // Enciphers the record's password in place. returnObject: ZRUserInfo of "data".
    Operation loginWithParams(const Params<ZRLoginInterfaceParams>& params, CompletionHandler completionHandler,
                              ErrorHandler errorHandler);
    Operation updateHeadProtraitWithParams(const Params<ZRUpdateHeadProtraitInterfaceParams>& params,
                                           CompletionHandler completionHandler, ErrorHandler errorHandler,
                                           ZRAccountScope::Dropped dropped = {});
    // returnObject: the envelope's "data" as a QVariant.
    Operation userSighWithParams(const Params<ZRUserSignInterfaceParams>& params, CompletionHandler completionHandler,
                                 ErrorHandler errorHandler, ZRAccountScope::Dropped dropped = {});
    // returnObject: "balance" of the envelope's "data", or none.
    Operation QueryQPMChargesParamWithParams(const Params<ZRQueryQPMChargesInterfaceParams>& params,
                                             CompletionHandler completionHandler, ErrorHandler errorHandler,
                                             ZRAccountScope::Dropped dropped = {});
    // returnObject: ZRBalanceQuiryInfo of the envelope's "data", or none. The record's fields alone are sent: the
    // person centre passes its payment query's record (accNbr), the flow record sends none.
    Operation BalanceQuiryParamWithParams(const Params<GWInterfaceParams>& params, CompletionHandler completionHandler,
                                          ErrorHandler errorHandler, ZRAccountScope::Dropped dropped = {});
    // returnObject: ZRMainPageAppItems of the envelope's "data", or none.
    Operation mainPageAppItemsWithParams(const Params<ZRMainPageAppItemsIterfaceParams>& params,
                                         CompletionHandler completionHandler, ErrorHandler errorHandler,
                                         ZRCityScope::Dropped dropped = {});
    Operation shareFriendParamWithParams(const Params<ZRShareFriendInterfaceParams>& params,
                                         CompletionHandler completionHandler, ErrorHandler errorHandler);

    // --- image upload ----------------------------------------------------------------------
    // returnObject: ZRUploadImageReturnInfo with absolute addresses, or none. An image that is
    // missing or cannot be encoded as JPEG sends nothing, calls no handler and returns none:
    // the caller ends its loading state itself.
    Operation uploadImageWithParams(const Params<ZRUploadImageInterfaceParams>& params,
                                    CompletionHandler completionHandler, ErrorHandler errorHandler,
                                    ZRAccountScope::Dropped dropped = {});
    // returnObject: QList<ZRUploadImageReturnInfo> with the server's paths, or none.
    Operation uploadMultiImageWithParams(const Params<ZRUploadMultiImagesInterfaceParams>& params,
                                         CompletionHandler completionHandler, ErrorHandler errorHandler,
                                         ZRAccountScope::Dropped dropped = {});

    // --- photo sharing: lists are QList of the photo records of "list" ----------------------
    Operation recentPhotosWithParams(const Params<ZRRecentPhotosInterfaceParams>& params,
                                     CompletionHandler completionHandler, ErrorHandler errorHandler);
    Operation photoSearchWithParams(const Params<ZRPhotoSearchInterfaceParams>& params,
                                    CompletionHandler completionHandler, ErrorHandler errorHandler);
    Operation hotPhotoListWithParams(const Params<ZRHotPhotosInterfaceParams>& params,
                                     CompletionHandler completionHandler, ErrorHandler errorHandler);
    Operation photoListInterfaceURLString(const QString& urlString,
                                          const Params<ZRRarUzudOvoPhotoListInterfaceParams>& params,
                                          CompletionHandler completionHandler, ErrorHandler errorHandler);
    Operation minePhotoListWithParams(const Params<ZRMinePhotoInterfaceParams>& params,
                                      CompletionHandler completionHandler, ErrorHandler errorHandler,
                                      ZRAccountScope::Dropped dropped = {});
    Operation photoCollectListWithParams(const Params<ZRPhotoCollectListInterfaceParams>& params,
                                         CompletionHandler completionHandler, ErrorHandler errorHandler,
                                         ZRAccountScope::Dropped dropped = {});
    Operation specialPhotoListWithParams(const Params<ZRSpecialPhotoListInterfaceParams>& params,
                                         CompletionHandler completionHandler, ErrorHandler errorHandler);
    Operation photoSpecialListWithParams(const Params<ZRPhotoSpecialInterfaceParams>& params,
                                         CompletionHandler completionHandler, ErrorHandler errorHandler);
    Operation keyWordSearchPhotoSpecialWithParams(const Params<ZRkeyWordSearchPhotoSpecialInterfaceParams>& params,
                                                  CompletionHandler completionHandler, ErrorHandler errorHandler);
    Operation photoCommentWithParams(const Params<ZRPhotoCommentInterfaceParams>& params,
                                     CompletionHandler completionHandler, ErrorHandler errorHandler);
    // The confirming requests: returnObject is the answer's "desc" text.
    Operation addPhotoCommentWithParams(const Params<ZRAddPhotoCommentInterfaceParams>& params,
                                        CompletionHandler completionHandler, ErrorHandler errorHandler,
                                        ZRAccountScope::Dropped dropped = {});
    Operation deleteMyPhotoCommentWithParams(const Params<ZRDeleteMyPhotoCommentInterfaceParams>& params,
                                             CompletionHandler completionHandler, ErrorHandler errorHandler,
                                             ZRAccountScope::Dropped dropped = {});
    Operation photoPraiseWithParams(const Params<ZRPhotoPraiseInterfaceParams>& params,
                                    CompletionHandler completionHandler, ErrorHandler errorHandler,
                                    ZRAccountScope::Dropped dropped = {});
    Operation cancelPhotoPraiseWithParams(const Params<ZRCancelPhotoPraiseInterfaceParams>& params,
                                          CompletionHandler completionHandler, ErrorHandler errorHandler,
                                          ZRAccountScope::Dropped dropped = {});
    Operation addPhotoCollectPraiseWithParams(const Params<ZRAddPhotoCollectInterfaceParams>& params,
                                              CompletionHandler completionHandler, ErrorHandler errorHandler,
                                              ZRAccountScope::Dropped dropped = {});
    Operation cancelPhotoCollectPraiseWithParams(const Params<ZRCancelPhotoCollectInterfaceParams>& params,
                                                 CompletionHandler completionHandler, ErrorHandler errorHandler,
                                                 ZRAccountScope::Dropped dropped = {});
    Operation photoPublishWithParams(const Params<ZRPhotoPublishInterfaceParams>& params,
                                     CompletionHandler completionHandler, ErrorHandler errorHandler,
                                     ZRAccountScope::Dropped dropped = {});

private:
    using ResultHandler = GWNetworkEngineOperationOption::ReturnResultHandler;
    using AnswerResult = std::function<QVariant(const QJsonObject& answer)>;
    using EnvelopeResult = std::function<QVariant(const ZRCivraSecondTermInterfaceResponseData& envelope)>;

    // The service-type road: the option with the path, the record and a result made of the
    // whole answer, through the frame.
    Operation serviceTypeRequest(const QString& path, std::shared_ptr<GWInterfaceParams> params, AnswerResult result,
                                 CompletionHandler completionHandler, ErrorHandler errorHandler);
    // The same with the code written into the record's "serviceType".
    template <typename T>
    Operation recordCodeRequest(const QString& code, const Params<T>& params, AnswerResult result,
                                CompletionHandler completionHandler, ErrorHandler errorHandler)
    {
        if (params)
            params->setServiceType(code);
        return serviceTypeRequest(QStringLiteral("exter.shtml"), params, std::move(result),
                                  std::move(completionHandler), std::move(errorHandler));
    }
    // The same with the code in the path "exter.shtml?serviceType=<code>".
    Operation pathCodeRequest(const QString& code, std::shared_ptr<GWInterfaceParams> params, AnswerResult result,
                              CompletionHandler completionHandler, ErrorHandler errorHandler);

    // The direct-path road: a GET (or the JSON POST of the share request) of the fields; an
    // answer that is not a JSON object reads as an empty one.
    Operation directRequest(const QString& path, const QByteArray& method, const QJsonObject& fields,
                            const ErrorHandler& errorHandler, AnswerHandler onAnswer);
    // A direct-path request read as the "responseCode" envelope.
    Operation responseCodeRequest(const QString& path, const QJsonObject& fields, EnvelopeResult result,
                                  CompletionHandler completionHandler, ErrorHandler errorHandler);

    // The "status" envelope: the answer when it reports success; otherwise the error goes to
    // errorHandler (the fixed text for a missing "status" when fixedMissingText is set, else
    // "desc") and nullopt.
    static std::optional<QJsonObject> statusAnswer(const QJsonObject& answer, const ErrorHandler& errorHandler,
                                                   bool fixedMissingText);

    // Posts a multipart form of "businessType", "cityCode" and the given JPEG file parts to
    // "uploadFile.action" and reads the "status" envelope. The upload succeeds only when "relist"
    // holds one record with a "filePath" for each file sent; otherwise the error handler runs.
    Operation uploadRequest(const QList<QPair<QString, QByteArray>>& files, AnswerResult result,
                            CompletionHandler completionHandler, ErrorHandler errorHandler);
};
