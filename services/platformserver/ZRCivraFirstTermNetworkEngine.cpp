/*
 * Turns the app's requests into HTTP operations and hands each answer, read as a record, list,
 * text or bare success, to the caller's handlers. Service-type requests go through the base
 * engine's options, with the common fields and the "status" check supplied here. Direct requests
 * choose their own fields and read "responseCode" or "status", and uploads build a multipart form.
 * Methods bound to the account or city wrap both handlers in a scope before sending. Two macros
 * write out the methods that differ only in name, record, code and result.
 */
#include "services/platformserver/ZRCivraFirstTermNetworkEngine.h"

#include "base/GWImageService.h"
#include "base/TripleDESCipher.h"
#include "base/ZRAppConfig.h"
#include "platform/RecordMapper.h"
#include "platform/Screen.h"
#include "services/platformserver/ZRAppData.h"
#include "services/platformserver/ZRAppNetworkEngine.h"
#include "services/platformserver/ZRBalanceQuiryInfo.h"
#include "services/platformserver/ZRCheckUpdateInfo.h"
#include "services/platformserver/ZRCivraFirstTermInterfaceResponseData.h"
#include "services/platformserver/ZRCivraSecondTermInterfaceResponseData.h"
#include "services/platformserver/ZRMainMessageInfo.h"
#include "services/platformserver/ZRMainPageAppItems.h"
#include "services/platformserver/ZRProvinceInfo.h"
#include "services/platformserver/ZRRarUzudOvoPhotoCommentInfo.h"
#include "services/platformserver/ZRRarUzudOvoPhotoInfo.h"
#include "services/platformserver/ZRRarUzudOvoPhotoSpecialInfo.h"
#include "services/platformserver/ZRRelevantParamInfo.h"
#include "services/platformserver/ZRRequestSupport.h"
#include "services/platformserver/ZRSplashImagesInfo.h"
#include "services/platformserver/ZRUploadImageReturnInfo.h"
#include "services/platformserver/ZRUserInfo.h"

#include <QBuffer>
#include <QDateTime>
#include <QHttpMultiPart>
#include <QImageWriter>
#include <QJsonArray>
#include <QJsonDocument>
#include <QUrl>

namespace {

// Many requests share this path and are told apart by their service type. pathCodeRequest appends
// the code to it, while checkUpdateWithParams, for one, sends the bare path with a record that
// carries the code.
const QString ServiceTypePath = QStringLiteral("exter.shtml");
// The code and the base line stand in the path because this request goes out without a record.
const QString CityListPath = QStringLiteral("exter.shtml?serviceType=1011&baseLine=400");
const QString RegisterPath =
    QStringLiteral("civra-api-client-other/kqpe/civra/service/user/mobileregister/encryptmobileregister");
const QString LoginPath =
    QStringLiteral("civra-api-client-major/kqpe/civra/service/personalcenter/mobilelogin/encryptlogin");
const QString HeadPortraitPath = QStringLiteral("civra/service/personalcenter/pcupdate/update");
const QString SignInPath = QStringLiteral("civra/service/personalcenter/pcsign/sign");
const QString ChargesPath = QStringLiteral("civra-api-client-other/civra/service/charges/queryQPMCharges");
const QString BalancePath = QStringLiteral("civra/service/pc/queryFlowAndCharge/query");
const QString LevelOneMenuPath = QStringLiteral("civra/service/menu/levelonemenu/query");
const QString SharePath = QStringLiteral("civra-api-client-other/civra/service/share");
const QString UploadPath = QStringLiteral("uploadFile.action");

// Read anew for each request, so a change of city shows in the next one; empty while no city is
// chosen.
QString currentCityCode()
{
    return ZRAppData::shareInstance().currentCityInfo.cityCode;
}

// Null and empty text are treated alike: the key is left out, so the server sees no field at all.
void insertIfPresent(QJsonObject& fields, const QString& key, const QString& value)
{
    if (!value.isEmpty())
        fields.insert(key, value);
}

// A common field set: a field whose source has no value is left out.
QJsonObject commonFields(std::initializer_list<std::pair<const char*, QString>> pairs)
{
    QJsonObject fields;
    // QJsonObject::insert replaces an existing key, so if a key were listed twice, its last value
    // that is not empty would be sent.
    for (const auto& [key, value] : pairs)
        insertIfPresent(fields, QString::fromLatin1(key), value);
    return fields;
}

// A list of records of the array under key: empty when the value is no array or when one of
// its elements is not an object.
template <typename T>
QVariant recordList(const QJsonObject& answer, const QString& key)
{
    QList<T> list;
    // A missing key or a value of another type reads as an empty array, so the loop is skipped and
    // the list stays empty.
    for (const QJsonValue& element : answer.value(key).toArray()) {
        // Records already read are given up as well: two objects followed by the number 5 give an
        // empty list, not a list of two. The variant still holds a QList<T>, so callers can take
        // it out by the same type.
        if (!element.isObject())
            return QVariant::fromValue(QList<T>());
        list.append(platform::RecordMapper::fromJson<T>(element.toObject()));
    }
    return QVariant::fromValue(list);
}

// Binds the key now and reads the answer later. The function keeps its own copy of the key, so it
// may outlive this call; the photo readers further down are kept for the whole run.
template <typename T>
std::function<QVariant(const QJsonObject&)> listUnder(const QString& key)
{
    return [key](const QJsonObject& answer) { return recordList<T>(answer, key); };
}

// Gives the server's message only when "desc" is a JSON string; a missing or numeric one gives an
// invalid variant, not an empty text.
QVariant descText(const QJsonObject& answer)
{
    const QJsonValue desc = answer.value(QStringLiteral("desc"));
    return desc.isString() ? QVariant(desc.toString()) : QVariant();
}

// The reader for requests where success is the whole result: the completion handler gets an
// invalid variant.
QVariant nothing(const QJsonObject&)
{
    return {};
}

// The file records of an upload answer that name where a file went, counted from the first.
qsizetype uploadedFiles(const QJsonObject& answer)
{
    qsizetype count = 0;
    for (const QJsonValue& element : answer.value(QStringLiteral("relist")).toArray()) {
        // Counting stops at the first gap, so paths "a", "", "c" count as 1, not 2. An element
        // that is no object reads as an empty object and ends the count in the same way.
        if (element.toObject().value(QStringLiteral("filePath")).toString().isEmpty())
            break;
        ++count;
    }
    return count;
}

} // namespace

ZRCivraFirstTermNetworkEngine& ZRCivraFirstTermNetworkEngine::shareInstance()
{
    // Built on the first call; server address and port are read from the configuration at that
    // moment and stay fixed for this engine.
    static ZRCivraFirstTermNetworkEngine engine(ZRAppConfig::shareInstance().serverURL(),
                                                ZRAppConfig::shareInstance().serverPort());
    return engine;
}

ZRCivraFirstTermNetworkEngine::ZRCivraFirstTermNetworkEngine(const QString& hostName, int port)
    : GWNetworkEngine(hostName, port)
{
}

// --- fields, ciphers, signature --------------------------------------------------------------

QJsonObject ZRCivraFirstTermNetworkEngine::commonParamsWithInterfaceParams(const GWInterfaceParams*)
{
    // The record plays no part here: the fields come from the configuration and the chosen city
    // alone. The city code goes out under two keys, "city_code" and "org_code", and both are
    // missing while no city is chosen.
    const ZRAppConfig& config = ZRAppConfig::shareInstance();
    const QString cityCode = currentCityCode();
    return commonFields({
        {"imsi", config.IMSI()},
        {"client_type", config.clientType()},
        {"os_type", QStringLiteral("2")},
        {"osType", QStringLiteral("2")},
        {"city_code", cityCode},
        {"org_code", cityCode},
        {"baseLine", config.menuBaseLine()},
        {"client_version", config.updateVersionCode()},
        {"province", config.provinceCode()},
        {"channelType", config.channelID()},
    });
}

QJsonObject ZRCivraFirstTermNetworkEngine::paramsWithInterfaceParams(const GWInterfaceParams* params)
{
    // The full field set of the service-type road, which mainPageAppItemsWithParams also uses for
    // a direct request.
    return connectCommonParams(commonParamsWithInterfaceParams(params), params);
}

QJsonObject ZRCivraFirstTermNetworkEngine::loginCommonParams() const
{
    // The field set of the login and the head portrait. The client type goes out under three keys
    // and the version code under two, so a change of either setting shows in each of them.
    const ZRAppConfig& config = ZRAppConfig::shareInstance();
    return commonFields({
        {"clientVerType", config.clientType()},
        {"clientVerNum", config.updateVersionCode()},
        {"product_version", config.clientType()},
        {"province", config.provinceCode()},
        {"city_code", currentCityCode()},
        {"client_type", config.clientType()},
        {"client_verion", config.updateVersionCode()},
        {"channel_num", config.channelID()},
        {"os_type", QStringLiteral("2")},
    });
}

QJsonObject ZRCivraFirstTermNetworkEngine::signCommonParams() const
{
    // The smaller set for signing in: no province, channel or system type. The client type again
    // fills three keys, one of them "clientChannelType", which the login set does not have.
    const ZRAppConfig& config = ZRAppConfig::shareInstance();
    return commonFields({
        {"clientVerType", config.clientType()},
        {"clientVerNum", config.updateVersionCode()},
        {"clientChannelType", config.clientType()},
        {"product_version", config.clientType()},
        {"city_code", currentCityCode()},
    });
}

QJsonObject ZRCivraFirstTermNetworkEngine::connectCommonParams(const QJsonObject& commonParams,
                                                               const GWInterfaceParams* businessParams)
{
    QJsonObject fields = commonParams;
    // Callers pass the raw pointer of a shared one that may be empty; the common fields then go
    // out alone.
    if (businessParams) {
        const QJsonObject own = businessParams->fieldSet();
        for (auto it = own.begin(); it != own.end(); ++it) {
            // A JSON null does not erase a common field. With "city_code" "A" in the common set, a
            // record holding null keeps "A", one holding "B" sends "B", and one holding an empty
            // text sends the empty text.
            if (!it.value().isNull())
                fields.insert(it.key(), it.value());
        }
    }
    return fields;
}

QString ZRCivraFirstTermNetworkEngine::TripleDES(const QString& text, int encryptOrDecrypt, const QString& key)
{
    // Handed to the signed platform engine so that both engines use one cipher, although this
    // class does not derive from that one.
    return ZRAppNetworkEngine::TripleDES(text, encryptOrDecrypt, key);
}

QString ZRCivraFirstTermNetworkEngine::md5(const QString& text)
{
    return ZRAppNetworkEngine::md5(text);
}

QString ZRCivraFirstTermNetworkEngine::getCurrentTime()
{
    // Milliseconds since the epoch in decimal digits, so the text does not depend on the device's
    // time zone.
    return QString::number(QDateTime::currentMSecsSinceEpoch());
}

QString ZRCivraFirstTermNetworkEngine::getSign()
{
    // The signed text is the MD5 key and the timestamp alone: no business string takes part.
    return ZRAppNetworkEngine::signWithTimestamp(getCurrentTime(), QString());
}

QString ZRCivraFirstTermNetworkEngine::passwordCipher(const QString& password)
{
    // The cipher comes back as Base64, which may contain "+", "/" and "="; the percent-encoding
    // below turns them into "%2B", "%2F" and "%3D". A DES key that is too short gives an empty
    // text.
    const QString cipher = TripleDES(password, TripleDESCipher::Encrypt, ZRAppConfig::shareInstance().DESKey());
    return QString::fromLatin1(QUrl::toPercentEncoding(cipher));
}

QString ZRCivraFirstTermNetworkEngine::screenResolution(const QSize& points, float scale)
{
    // Points become pixels, and the fraction is cut off, not rounded: 375 by 667 points at scale
    // 2.5 give 937.5 and 1667.5, sent as "937*1667".
    return QStringLiteral("%1*%2").arg(int(float(points.width()) * scale)).arg(int(float(points.height()) * scale));
}

// --- the two roads and their envelopes ---------------------------------------------------------

std::optional<QJsonObject> ZRCivraFirstTermNetworkEngine::statusAnswer(const QJsonObject& answer,
                                                                       const ErrorHandler& errorHandler,
                                                                       bool fixedMissingText)
{
    // The envelope is read just for its code and message. On success the whole answer is returned,
    // because the payload stands beside "status" and not inside a field of the envelope. An empty
    // return means that the error handler, if there is one, has already been called.
    const auto envelope = platform::RecordMapper::fromJson<ZRCivraFirstTermInterfaceResponseData>(answer);
    if (isSuccessCode(envelope.status))
        return answer;
    if (errorHandler) {
        // A variant that was never filled marks a missing "status". Only callers that ask for it
        // get the fixed text then; the others report the server's "desc", which may be absent too.
        const bool missing = !envelope.status.isValid();
        errorHandler(errorWithDescription(missing && fixedMissingText ? MissingStatusDescription : envelope.desc));
    }
    return std::nullopt;
}

std::optional<QJsonValue> ZRCivraFirstTermNetworkEngine::getReturnResultFromDictionary(const QJsonObject& answer,
                                                                                       const Option& option)
{
    // The failure is reported inside statusAnswer, so the empty return below must not lead to a
    // second call of the error handler from here.
    const std::optional<QJsonObject> payload = statusAnswer(answer, option->errorHandler, true);
    if (!payload)
        return std::nullopt;
    return QJsonValue(*payload);
}

ZRCivraFirstTermNetworkEngine::Operation ZRCivraFirstTermNetworkEngine::serviceTypeRequest(
    const QString& path, std::shared_ptr<GWInterfaceParams> params, AnswerResult result,
    CompletionHandler completionHandler, ErrorHandler errorHandler)
{
    auto option = std::make_shared<GWNetworkEngineOperationOption>();
    option->path = path;
    // May be null, as for the city list.
    option->params = std::move(params);
    // The payload is the whole answer object, as getReturnResultFromDictionary returned it. The
    // handler's own error argument is not used, so a result reader cannot fail a request: it can
    // only give an invalid variant.
    option->returnResultHandler = [result = std::move(result)](const QJsonValue& payload, const ErrorHandler&,
                                                               const QJsonObject&) {
        return result(payload.toObject());
    };
    option->completionHandler = std::move(completionHandler);
    option->errorHandler = std::move(errorHandler);
    return enqueueOperationWithOption(option);
}

ZRCivraFirstTermNetworkEngine::Operation ZRCivraFirstTermNetworkEngine::pathCodeRequest(
    const QString& code, std::shared_ptr<GWInterfaceParams> params, AnswerResult result,
    CompletionHandler completionHandler, ErrorHandler errorHandler)
{
    // Code "2001" gives the path "exter.shtml?serviceType=2001"; the code is thus part of the
    // address and does not have to be in the record.
    return serviceTypeRequest(ServiceTypePath + QStringLiteral("?serviceType=") + code, std::move(params),
                              std::move(result), std::move(completionHandler), std::move(errorHandler));
}

ZRCivraFirstTermNetworkEngine::Operation ZRCivraFirstTermNetworkEngine::directRequest(const QString& path,
                                                                                      const QByteArray& method,
                                                                                      const QJsonObject& fields,
                                                                                      const ErrorHandler& errorHandler,
                                                                                      AnswerHandler onAnswer)
{
    // The operation may be null, which is why the header below is set under a check. The null is
    // still passed to queueOperation together with the error handler.
    platform::HttpOperation* operation = operationWithPath(path.trimmed(), fields, method, PostDataEncoding::JSON);
    // Every request of this road declares the JSON encoding, a GET without a body too.
    if (operation)
        operation->request().setHeader(QNetworkRequest::ContentTypeHeader,
                                       QByteArray("application/json; charset=utf-8"));
    return queueOperation(operation, errorHandler, std::move(onAnswer));
}

ZRCivraFirstTermNetworkEngine::Operation ZRCivraFirstTermNetworkEngine::responseCodeRequest(
    const QString& path, const QJsonObject& fields, EnvelopeResult result, CompletionHandler completionHandler,
    ErrorHandler errorHandler)
{
    // The error handler is passed by reference and captured in the same call, so it has to be
    // copied: a move into the lambda would empty it before directRequest could use it. The
    // completion handler is needed in one place and can be moved.
    return directRequest(path, "GET", fields, errorHandler,
                         [result = std::move(result), completionHandler = std::move(completionHandler),
                          errorHandler](const QJsonObject& answer, platform::HttpOperation* operation) {
                             // The cached flag is asked of the finished operation, since it is not
                             // known when the request is made.
                             ZRRequestSupport::finishResponseCode(answer, result, operation->isCachedResponse(),
                                                                  completionHandler, errorHandler);
                         });
}

// --- accounts, settings, menus, splash images, charges ---------------------------------------

// A request of the service-type road: its method, record, where its code travels and its result.
#define SERVICE_TYPE_REQUEST(method, Record, request, code, result)                                                    \
    ZRCivraFirstTermNetworkEngine::Operation ZRCivraFirstTermNetworkEngine::method(                                    \
        const Params<Record>& params, CompletionHandler completionHandler, ErrorHandler errorHandler)                  \
    {                                                                                                                  \
        return request(QStringLiteral(code), params, result, std::move(completionHandler), std::move(errorHandler));   \
    }
// The same for a request made for the logged-in user: its answer counts only under the account it was sent under.
#define ACCOUNT_SERVICE_TYPE_REQUEST(method, Record, request, code, result)                                            \
    ZRCivraFirstTermNetworkEngine::Operation ZRCivraFirstTermNetworkEngine::method(                                    \
        const Params<Record>& params, CompletionHandler completionHandler, ErrorHandler errorHandler,                  \
        ZRAccountScope::Dropped dropped)                                                                               \
    {                                                                                                                  \
        auto [done, fail] = ZRAccountScope::current().guard(std::move(completionHandler), std::move(errorHandler),     \
                                                            std::move(dropped));                                       \
        return request(QStringLiteral(code), params, result, std::move(done), std::move(fail));                        \
    }

// Both request functions are called in the same form, so a line can name either one. The first
// three methods report bare success and suggestWithParams the server's message. Of the four, only
// the change of name belongs to the logged-in user and therefore takes the account form with its
// dropped handler.
SERVICE_TYPE_REQUEST(forgetPasswordWithParams, ZRForgetPasswordInterfaceParams, recordCodeRequest, "1014", nothing)
SERVICE_TYPE_REQUEST(sendCaptchaWithParams, ZRSendCaptchaInterfaceParams, recordCodeRequest, "1002", nothing)
ACCOUNT_SERVICE_TYPE_REQUEST(modifyNameParamWithParams, ZRModifyNameInterfaceParams, recordCodeRequest, "1036", nothing)
SERVICE_TYPE_REQUEST(suggestWithParams, ZRSuggestInterfaceParams, recordCodeRequest, "1006", descText)

ZRCivraFirstTermNetworkEngine::Operation ZRCivraFirstTermNetworkEngine::suggestListWithParams(
    const Params<ZRSuggestListInterfaceParams>& params, CompletionHandler completionHandler, ErrorHandler errorHandler,
    ZRAccountScope::Dropped dropped)
{
    // Taken before the request goes out, so the answer is tied to the account in force at the
    // call. The caller's handlers are moved away here; from now on only done and fail may be used.
    auto [done, fail] =
        ZRAccountScope::current().guard(std::move(completionHandler), std::move(errorHandler), std::move(dropped));
    const AnswerResult list = [](const QJsonObject& answer) {
        const QJsonValue value = answer.value(QStringLiteral("list"));
        // The entries stay plain variants instead of records. An empty array gives a valid, empty
        // list, while a missing "list" or one of another type gives an invalid variant.
        return value.isArray() ? QVariant(value.toArray().toVariantList()) : QVariant();
    };
    return recordCodeRequest(QStringLiteral("1046"), params, list, std::move(done), std::move(fail));
}

ZRCivraFirstTermNetworkEngine::Operation ZRCivraFirstTermNetworkEngine::getRelevantParamWithParams(
    const Params<ZRRelevantParamInterfaceParams>& params, CompletionHandler completionHandler,
    ErrorHandler errorHandler)
{
    const AnswerResult first = [](const QJsonObject& answer) {
        const QJsonArray codes = answer.value(QStringLiteral("codelist")).toArray();
        // Only the first entry counts, further ones are ignored. A missing or empty "codelist"
        // gives an invalid variant, and the check also keeps first() from being called on an empty
        // array.
        return codes.isEmpty() ? QVariant() : ZRRequestSupport::record<ZRRelevantParamInfo>(codes.first());
    };
    return recordCodeRequest(QStringLiteral("1038"), params, first, std::move(completionHandler),
                             std::move(errorHandler));
}

ZRCivraFirstTermNetworkEngine::Operation ZRCivraFirstTermNetworkEngine::checkUpdateWithParams(
    const Params<ZRCheckUpdateInterfaceParams>& params, CompletionHandler completionHandler, ErrorHandler errorHandler)
{
    // The version fields stand at the top level of the answer beside "status", so the answer
    // itself is read as the record.
    const AnswerResult whole = [](const QJsonObject& answer) {
        return ZRRequestSupport::record<ZRCheckUpdateInfo>(answer);
    };
    return serviceTypeRequest(ServiceTypePath, params, whole, std::move(completionHandler), std::move(errorHandler));
}

ZRCivraFirstTermNetworkEngine::Operation ZRCivraFirstTermNetworkEngine::mainMessageParamWithParams(
    const Params<ZRMainMessageInterfaceParams>& params, CompletionHandler completionHandler, ErrorHandler errorHandler,
    ZRCityScope::Dropped dropped)
{
    // The scope of the city instead of the account: if the request is made under city A and city B
    // is chosen before the answer comes, neither done nor fail counts any more.
    auto [done, fail] =
        ZRCityScope::current().guard(std::move(completionHandler), std::move(errorHandler), std::move(dropped));
    return serviceTypeRequest(ServiceTypePath, params, listUnder<ZRMainMessageInfo>(QStringLiteral("advs")),
                              std::move(done), std::move(fail));
}

ZRCivraFirstTermNetworkEngine::Operation ZRCivraFirstTermNetworkEngine::splashImagesWithParams(
    const Params<ZRSplashImagesInterfaceParams>& params, CompletionHandler completionHandler, ErrorHandler errorHandler,
    ZRCityScope::Dropped dropped)
{
    auto [done, fail] =
        ZRCityScope::current().guard(std::move(completionHandler), std::move(errorHandler), std::move(dropped));
    if (params) {
        // Filled in here, so a resolution set by the caller is replaced by that of the main
        // screen. It has to happen before the record is handed to the request below.
        const platform::Screen& screen = platform::Screen::mainScreen();
        params->screenResolution = screenResolution(screen.size(), float(screen.scale()));
    }
    const AnswerResult splash = [](const QJsonObject& answer) {
        // The picture record is the value under the key "date", not the answer itself.
        return ZRRequestSupport::record<ZRSplashImagesInfo>(answer.value(QStringLiteral("date")));
    };
    return serviceTypeRequest(ServiceTypePath, params, splash, std::move(done), std::move(fail));
}

ZRCivraFirstTermNetworkEngine::Operation ZRCivraFirstTermNetworkEngine::cityInfoCompletionHandler(
    CompletionHandler completionHandler, ErrorHandler errorHandler)
{
    // No record goes along, because the path already carries the service type and the base line;
    // the common fields are still supplied by the engine.
    return serviceTypeRequest(CityListPath, nullptr, listUnder<ZRProvinceInfo>(QStringLiteral("provinces")),
                              std::move(completionHandler), std::move(errorHandler));
}

ZRCivraFirstTermNetworkEngine::Operation ZRCivraFirstTermNetworkEngine::registerWithParams(
    const Params<ZRRegisterInterfaceParams>& params, CompletionHandler completionHandler, ErrorHandler errorHandler)
{
    // The caller's own record is changed: after this call it holds the cipher. A further attempt
    // with the same record needs the plain password set again, or the cipher would be enciphered
    // once more.
    if (params)
        params->password = passwordCipher(params->password);
    return serviceTypeRequest(RegisterPath, params, nothing, std::move(completionHandler), std::move(errorHandler));
}

ZRCivraFirstTermNetworkEngine::Operation ZRCivraFirstTermNetworkEngine::loginWithParams(
    const Params<ZRLoginInterfaceParams>& params, CompletionHandler completionHandler, ErrorHandler errorHandler)
{
    // The record must hold the plain password on entry, as for registering. This step comes before
    // connectCommonParams because that call copies the field values.
    if (params)
        params->password = passwordCipher(params->password);
    return responseCodeRequest(
        LoginPath, connectCommonParams(loginCommonParams(), params.get()),
        [](const ZRCivraSecondTermInterfaceResponseData& envelope) {
            // The user's record is all of "data"; the success code has its own place in the
            // envelope.
            return ZRRequestSupport::record<ZRUserInfo>(envelope.data);
        },
        std::move(completionHandler), std::move(errorHandler));
}

ZRCivraFirstTermNetworkEngine::Operation ZRCivraFirstTermNetworkEngine::updateHeadProtraitWithParams(
    const Params<ZRUpdateHeadProtraitInterfaceParams>& params, CompletionHandler completionHandler,
    ErrorHandler errorHandler, ZRAccountScope::Dropped dropped)
{
    auto [done, fail] =
        ZRAccountScope::current().guard(std::move(completionHandler), std::move(errorHandler), std::move(dropped));
    // Nothing of "data" is read: a successful code is the whole result, and the completion handler
    // gets an invalid variant. The fields are those of the login.
    return responseCodeRequest(
        HeadPortraitPath, connectCommonParams(loginCommonParams(), params.get()),
        [](const ZRCivraSecondTermInterfaceResponseData&) { return QVariant(); }, std::move(done), std::move(fail));
}

ZRCivraFirstTermNetworkEngine::Operation ZRCivraFirstTermNetworkEngine::userSighWithParams(
    const Params<ZRUserSignInterfaceParams>& params, CompletionHandler completionHandler, ErrorHandler errorHandler,
    ZRAccountScope::Dropped dropped)
{
    auto [done, fail] =
        ZRAccountScope::current().guard(std::move(completionHandler), std::move(errorHandler), std::move(dropped));
    // The value of "data" is passed on as a plain variant of whatever JSON type the server sent,
    // so the caller has to check the type before using it.
    return responseCodeRequest(
        SignInPath, connectCommonParams(signCommonParams(), params.get()),
        [](const ZRCivraSecondTermInterfaceResponseData& envelope) { return envelope.data.toVariant(); },
        std::move(done), std::move(fail));
}

ZRCivraFirstTermNetworkEngine::Operation ZRCivraFirstTermNetworkEngine::QueryQPMChargesParamWithParams(
    const Params<ZRQueryQPMChargesInterfaceParams>& params, CompletionHandler completionHandler,
    ErrorHandler errorHandler, ZRAccountScope::Dropped dropped)
{
    auto [done, fail] =
        ZRAccountScope::current().guard(std::move(completionHandler), std::move(errorHandler), std::move(dropped));
    // An empty common set: just the record's own fields that are not null are sent.
    return responseCodeRequest(
        ChargesPath, connectCommonParams({}, params.get()),
        [](const ZRCivraSecondTermInterfaceResponseData& envelope) {
            // A "data" that is no object reads as an empty one, so the balance becomes an invalid
            // variant and not 0. With {"balance": 12.5} the result is 12.5.
            return envelope.data.toObject().value(QStringLiteral("balance")).toVariant();
        },
        std::move(done), std::move(fail));
}

ZRCivraFirstTermNetworkEngine::Operation ZRCivraFirstTermNetworkEngine::BalanceQuiryParamWithParams(
    const Params<GWInterfaceParams>& params, CompletionHandler completionHandler, ErrorHandler errorHandler,
    ZRAccountScope::Dropped dropped)
{
    auto [done, fail] =
        ZRAccountScope::current().guard(std::move(completionHandler), std::move(errorHandler), std::move(dropped));
    // The parameter has the base record type and no common fields are added, so the caller's
    // record alone decides what is sent. Unlike the charges query, the result is a whole record
    // with balance, arrears and address.
    return responseCodeRequest(
        BalancePath, connectCommonParams({}, params.get()),
        [](const ZRCivraSecondTermInterfaceResponseData& envelope) {
            return ZRRequestSupport::record<ZRBalanceQuiryInfo>(envelope.data);
        },
        std::move(done), std::move(fail));
}

ZRCivraFirstTermNetworkEngine::Operation ZRCivraFirstTermNetworkEngine::mainPageAppItemsWithParams(
    const Params<ZRMainPageAppItemsIterfaceParams>& params, CompletionHandler completionHandler,
    ErrorHandler errorHandler, ZRCityScope::Dropped dropped)
{
    auto [done, fail] =
        ZRCityScope::current().guard(std::move(completionHandler), std::move(errorHandler), std::move(dropped));
    // Goes to the same path as the menu query of ZRCivraAPeriodNetworkEngine, but with this
    // engine's common fields, and reads "data" as one record. The fields are those of the
    // service-type road although the answer uses the "responseCode" envelope.
    return responseCodeRequest(
        LevelOneMenuPath, paramsWithInterfaceParams(params.get()),
        [](const ZRCivraSecondTermInterfaceResponseData& envelope) {
            return ZRRequestSupport::record<ZRMainPageAppItems>(envelope.data);
        },
        std::move(done), std::move(fail));
}

ZRCivraFirstTermNetworkEngine::Operation ZRCivraFirstTermNetworkEngine::shareFriendParamWithParams(
    const Params<ZRShareFriendInterfaceParams>& params, CompletionHandler completionHandler, ErrorHandler errorHandler)
{
    // This request has a field set of its own: time, client type and signature, without city or
    // version. The record is joined by fieldsWithRecord because connectCommonParams would leave
    // out the null fields.
    QJsonObject signedFields;
    signedFields.insert(QStringLiteral("timestamp"), getCurrentTime());
    insertIfPresent(signedFields, QStringLiteral("product_id"), ZRAppConfig::shareInstance().clientType());
    signedFields.insert(QStringLiteral("sign"), getSign());
    // A JSON body: the record's fields without a value go as null.
    return directRequest(SharePath, "POST", fieldsWithRecord(signedFields, params.get()), errorHandler,
                         [completionHandler = std::move(completionHandler),
                          errorHandler](const QJsonObject& answer, platform::HttpOperation* operation) {
                             // On failure statusAnswer has already told the error handler. With
                             // false as the last argument a missing "status" is reported with the
                             // server's own text.
                             if (!statusAnswer(answer, errorHandler, false))
                                 return;
                             // No return object is set: the completion handler learns that sharing
                             // succeeded and whether the answer came from the cache.
                             GWInterfaceReturnResult result;
                             result.isCached = operation->isCachedResponse();
                             if (completionHandler)
                                 completionHandler(result);
                         });
}

// --- image upload ------------------------------------------------------------------------------

ZRCivraFirstTermNetworkEngine::Operation ZRCivraFirstTermNetworkEngine::uploadRequest(
    const QList<QPair<QString, QByteArray>>& files, AnswerResult result, CompletionHandler completionHandler,
    ErrorHandler errorHandler)
{
    // The multipart request is built here and not by the base engine, so the missing host has to
    // be caught here. The error handler is then called before this method returns.
    const QString address = urlString(hostName(), portNumber(), UploadPath);
    if (address.isEmpty()) {
        if (errorHandler)
            errorHandler(errorWithDescription(NoHostDescription));
        return nullptr;
    }

    // Created without a parent, so nothing owns the form until it is handed to the operation
    // below; a return placed in between would leak it.
    auto* form = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    const auto addPart = [form](const QString& name, const QString& fileName, const QByteArray& contentType,
                                const QByteArray& bytes) {
        QHttpPart part;
        // A file part named "file0" gets the disposition form-data; name="file0";
        // filename="file0.jpg". The text parts pass no file name and no content type, and both are
        // then left out.
        QString disposition = QStringLiteral("form-data; name=\"%1\"").arg(name);
        if (!fileName.isEmpty())
            disposition += QStringLiteral("; filename=\"%1\"").arg(fileName);
        part.setHeader(QNetworkRequest::ContentDispositionHeader, disposition.toUtf8());
        if (!contentType.isEmpty())
            part.setHeader(QNetworkRequest::ContentTypeHeader, contentType);
        part.setBody(bytes);
        form->append(part);
    };
    addPart(QStringLiteral("businessType"), {}, {}, "photo");
    const QString cityCode = currentCityCode();
    // As in the other field sets, an unknown city is not sent. The key is "cityCode" here, not
    // "city_code".
    if (!cityCode.isEmpty())
        addPart(QStringLiteral("cityCode"), {}, {}, cityCode.toUtf8());
    // The server expects the file parts declared as "multipart/form-data", not as JPEG.
    for (const auto& [name, bytes] : files)
        addPart(name, name + QStringLiteral(".jpg"), "multipart/form-data", bytes);

    QNetworkRequest request{QUrl(address)};
    // The request is made by hand, so the engine's timeout has to be set on it explicitly.
    request.setTransferTimeout(timeoutInterval());
    // The number of files is stored by value because the list belongs to the caller and may be
    // gone when the answer arrives.
    return queueOperation(new platform::HttpOperation(request, form), errorHandler,
                          [result = std::move(result), completionHandler = std::move(completionHandler), errorHandler,
                           sent = files.size()](const QJsonObject& answer, platform::HttpOperation* completed) {
                              if (!statusAnswer(answer, errorHandler, true))
                                  return;
                              // A successful status is not enough. With three files sent and paths
                              // for the first two only, the count is 2 and the upload counts as
                              // failed. More records than files pass the check.
                              if (uploadedFiles(answer) < sent) {
                                  if (errorHandler)
                                      errorHandler(errorWithDescription(IncompleteUploadDescription));
                                  return;
                              }
                              GWInterfaceReturnResult returnResult;
                              // Read after the count, so when at least one file was sent, the
                              // first record is known to name a path.
                              returnResult.returnObject = result(answer);
                              returnResult.isCached = completed->isCachedResponse();
                              if (completionHandler)
                                  completionHandler(returnResult);
                          });
}

ZRCivraFirstTermNetworkEngine::Operation ZRCivraFirstTermNetworkEngine::uploadImageWithParams(
    const Params<ZRUploadImageInterfaceParams>& params, CompletionHandler completionHandler, ErrorHandler errorHandler,
    ZRAccountScope::Dropped dropped)
{
    // Taken before the picture is encoded, so the account is that of the moment of the call.
    auto [done, fail] =
        ZRAccountScope::current().guard(std::move(completionHandler), std::move(errorHandler), std::move(dropped));
    QByteArray jpeg;
    if (params && !params->image.isNull()) {
        // The buffer writes straight into jpeg and lives only in this block, so it is gone before
        // the bytes are used.
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, "jpeg");
        writer.setQuality(100);
        // A failed write may leave some bytes behind; clearing them lets the one check below cover
        // both a missing picture and a failed encoding.
        if (!writer.write(params->image))
            jpeg.clear();
    }
    // No image, or one that cannot be encoded: nothing is sent and no handler is called.
    if (jpeg.isEmpty())
        return nullptr;
    const AnswerResult stored = [](const QJsonObject& answer) -> QVariant {
        const QJsonArray relist = answer.value(QStringLiteral("relist")).toArray();
        // The first record stands for the single file that was sent; anything else gives an
        // invalid variant.
        if (relist.isEmpty() || !relist.first().isObject())
            return {};
        auto info = platform::RecordMapper::fromJson<ZRUploadImageReturnInfo>(relist.first().toObject());
        // The server's path is turned into an absolute address for the caller. A null path stays
        // null, so a missing path or thumbnail can still be recognised.
        if (!info.filePath.isNull())
            info.filePath = GWImageService::realTimeAbsoluteURLStringWithPath(info.filePath);
        if (!info.thumbnailFilePath.isNull())
            info.thumbnailFilePath = GWImageService::realTimeAbsoluteURLStringWithPath(info.thumbnailFilePath);
        return QVariant::fromValue(info);
    };
    // The part is named "file", without a number, and so travels as "file.jpg".
    return uploadRequest({{QStringLiteral("file"), jpeg}}, stored, std::move(done), std::move(fail));
}

ZRCivraFirstTermNetworkEngine::Operation ZRCivraFirstTermNetworkEngine::uploadMultiImageWithParams(
    const Params<ZRUploadMultiImagesInterfaceParams>& params, CompletionHandler completionHandler,
    ErrorHandler errorHandler, ZRAccountScope::Dropped dropped)
{
    auto [done, fail] =
        ZRAccountScope::current().guard(std::move(completionHandler), std::move(errorHandler), std::move(dropped));
    QList<QPair<QString, QByteArray>> files;
    if (params) {
        // Parts are numbered from 0: two pictures become "file0" and "file1". The bytes go out as
        // the caller gave them, without the encoding step of the single upload, so they have to be
        // finished image data already.
        for (qsizetype i = 0; i < params->imagesData.size(); ++i)
            files.append({QStringLiteral("file%1").arg(i), params->imagesData.at(i)});
    }
    const AnswerResult stored = [](const QJsonObject& answer) -> QVariant {
        const QVariant list = recordList<ZRUploadImageReturnInfo>(answer, QStringLiteral("relist"));
        // recordList gives an empty list when an element is no object; it becomes an invalid
        // variant here, so the caller sees no result instead of an empty one. The paths stay as
        // the server sent them, unlike in uploadImageWithParams.
        return list.value<QList<ZRUploadImageReturnInfo>>().isEmpty() ? QVariant() : list;
    };
    return uploadRequest(files, stored, std::move(done), std::move(fail));
}

// --- photo sharing -----------------------------------------------------------------------------

namespace {

// The readers of the photo lists. All three read the array under "list" and differ in the record
// type, so the reader named in a line below decides the type its caller must take out.
const auto photos = listUnder<ZRRarUzudOvoPhotoInfo>(QStringLiteral("list"));
const auto topics = listUnder<ZRRarUzudOvoPhotoSpecialInfo>(QStringLiteral("list"));
const auto comments = listUnder<ZRRarUzudOvoPhotoCommentInfo>(QStringLiteral("list"));

} // namespace

ZRCivraFirstTermNetworkEngine::Operation ZRCivraFirstTermNetworkEngine::photoListInterfaceURLString(
    const QString& urlString, const Params<ZRRarUzudOvoPhotoListInterfaceParams>& params,
    CompletionHandler completionHandler, ErrorHandler errorHandler)
{
    // The first argument is used as a path on the engine's host, and it has to bring its own
    // service type, since none is added here.
    return serviceTypeRequest(urlString, params, photos, std::move(completionHandler), std::move(errorHandler));
}

// The code is part of the address in all these requests. Lists open to everyone use the plain
// form; the user's own lists and the changes made in the user's name use the account form. The
// withdrawals of a praise and of a collection share one record type, so the compiler cannot tell
// them apart: only the codes "2002" and "2009" do.
SERVICE_TYPE_REQUEST(recentPhotosWithParams, ZRRecentPhotosInterfaceParams, pathCodeRequest, "2001", photos)
SERVICE_TYPE_REQUEST(photoSearchWithParams, ZRPhotoSearchInterfaceParams, pathCodeRequest, "2008", photos)
SERVICE_TYPE_REQUEST(hotPhotoListWithParams, ZRHotPhotosInterfaceParams, pathCodeRequest, "2000", photos)
ACCOUNT_SERVICE_TYPE_REQUEST(minePhotoListWithParams, ZRMinePhotoInterfaceParams, pathCodeRequest, "2007", photos)
ACCOUNT_SERVICE_TYPE_REQUEST(photoCollectListWithParams, ZRPhotoCollectListInterfaceParams, pathCodeRequest, "2010",
                             photos)
SERVICE_TYPE_REQUEST(specialPhotoListWithParams, ZRSpecialPhotoListInterfaceParams, pathCodeRequest, "2013", photos)
SERVICE_TYPE_REQUEST(photoSpecialListWithParams, ZRPhotoSpecialInterfaceParams, pathCodeRequest, "2011", topics)
SERVICE_TYPE_REQUEST(keyWordSearchPhotoSpecialWithParams, ZRkeyWordSearchPhotoSpecialInterfaceParams, pathCodeRequest,
                     "2012", topics)
SERVICE_TYPE_REQUEST(photoCommentWithParams, ZRPhotoCommentInterfaceParams, pathCodeRequest, "1050", comments)
ACCOUNT_SERVICE_TYPE_REQUEST(addPhotoCommentWithParams, ZRAddPhotoCommentInterfaceParams, pathCodeRequest, "1054",
                             descText)
ACCOUNT_SERVICE_TYPE_REQUEST(deleteMyPhotoCommentWithParams, ZRDeleteMyPhotoCommentInterfaceParams, pathCodeRequest,
                             "2005", descText)
ACCOUNT_SERVICE_TYPE_REQUEST(photoPraiseWithParams, ZRPhotoPraiseInterfaceParams, pathCodeRequest, "1051", descText)
ACCOUNT_SERVICE_TYPE_REQUEST(cancelPhotoPraiseWithParams, ZRCancelPhotoPraiseInterfaceParams, pathCodeRequest, "2002",
                             descText)
ACCOUNT_SERVICE_TYPE_REQUEST(addPhotoCollectPraiseWithParams, ZRAddPhotoCollectInterfaceParams, pathCodeRequest, "2006",
                             descText)
ACCOUNT_SERVICE_TYPE_REQUEST(cancelPhotoCollectPraiseWithParams, ZRCancelPhotoCollectInterfaceParams, pathCodeRequest,
                             "2009", descText)
ACCOUNT_SERVICE_TYPE_REQUEST(photoPublishWithParams, ZRPhotoPublishInterfaceParams, pathCodeRequest, "2003", descText)

#undef SERVICE_TYPE_REQUEST
#undef ACCOUNT_SERVICE_TYPE_REQUEST
