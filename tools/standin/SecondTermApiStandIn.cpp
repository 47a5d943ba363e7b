/*
 * Registers the answers for a set of platform requests on an HttpServer. The constructor lists the
 * signed POSTs, each with the builder of its business string and the sample it answers with, and
 * signedPost() records the builder by path before it adds the route. answer() depends on that
 * record: it looks the path up to put a new handler behind the same signature check, so it is of
 * use once install() has run the constructor. The share request and the car GETs go to the server
 * directly and leave no such record. installViolationQueries() stands apart, creating no object
 * and sharing no state with the rest.
 */
#include "tools/standin/SecondTermApiStandIn.h"

#include "tools/standin/PlatformSignatureVerifier.h"
#include "tools/standin/StandInApis.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <cstdlib>

namespace standin {

namespace {

using Platform = PlatformApiStandIn;

// Gives a path relative to the sample data, so "getPoints" becomes
// "platform/secondterm/getPoints.json". Both Platform::sample() and StandInApis::sampleData() are
// handed paths of this form.
QString secondTermSample(const char* name)
{
    return QStringLiteral("platform/secondterm/%1.json").arg(QLatin1String(name));
}

} // namespace

// The server becomes the QObject parent and deletes this object, which is why a plain reference to
// it can be kept for the later route calls of answer().
SecondTermApiStandIn::SecondTermApiStandIn(HttpServer& server)
    : QObject(&server)
    , m_server(server)
{
    // The field "imsi" is listed twice on purpose: the sign is checked over the string built from
    // this list, so dropping the repeat would make the check fail for these requests.
    const auto imsiTwice = [](const char* first) {
        return Platform::joined({QLatin1String(first), QStringLiteral("imsi"), QStringLiteral("imsi")});
    };
    // The account requests.
    signedPost(QStringLiteral("/civra-api-client-other/kqpe/civra/service/user/userinfomodify/encryptuserinfomodify"),
               imsiTwice("mobile"), "ok");
    signedPost(QStringLiteral("/civra-api-client-major/civra/service/user/isRegisterMobile"),
               Platform::valueOf(QStringLiteral("mobile")), "isRegisterMobile");
    // The sample "ok" is shared by many of these routes, so an edit to that one file changes the
    // answer of each of them.
    signedPost(QStringLiteral("/civra-api-client-major/civra/service/user/sendCaptcha"),
               Platform::valueOf(QStringLiteral("mobile")), "ok");
    signedPost(QStringLiteral("/civra-api-client-major/civra/service/user/isRepeatingName"),
               Platform::valueOf(QStringLiteral("name")), "ok");
    signedPost(QStringLiteral("/civra-api-client-major/civra/service/user/verifyCaptcha"),
               Platform::joined({QStringLiteral("mobile"), QStringLiteral("captcha")}), "ok");
    // A request without a business string still goes through signedPost(), so it gets the
    // signature check and can be given another handler through answer().
    signedPost(QStringLiteral("/civra-api-client-major/civra/service/user/updatePerInfo"), Platform::noBusinessString(),
               "ok");
    signedPost(QStringLiteral("/civra-api-client-other/civra/service/points/getPoints"),
               Platform::joined({QStringLiteral("mobile"), QStringLiteral("imsi"), QStringLiteral("imsi"),
                                 QStringLiteral("user_id")}),
               "getPoints");
    signedPost(QStringLiteral("/civra-api-client-major/civra/service/user/getPerInfo"),
               Platform::valueOf(QStringLiteral("mobile")), "getPerInfo");
    signedPost(QStringLiteral("/civra/service/menu/levelonemenu/query"), Platform::noBusinessString(), "levelonemenu");
    signedPost(QStringLiteral("/civra-api-client-other/civra/service/getDefaultSms"), imsiTwice("mobile"),
               "getDefaultSms");
    signedPost(QStringLiteral("/civra-api-client-major/civra/service/user/simpleRegister"),
               Platform::joined({QStringLiteral("mobile"), QStringLiteral("imsi"), QStringLiteral("imsi"),
                                 QStringLiteral("validate_code")}),
               "simpleRegister");
    signedPost(QStringLiteral("/civra-api-client-major/civra/service/user/updateinvitationcode"),
               Platform::noBusinessString(), "ok");
    // Routed without signedPost() because one path has to take two signed forms, which share()
    // tells apart itself. As the path is not in m_businessStrings, answer() does nothing for it.
    server.route(QByteArray("POST"), QStringLiteral("/civra-api-client-other/civra/service/share"), &share);

    // The user services of the person centre.
    signedPost(QStringLiteral("/civra-api-client-major/civra/service/user/firstLogin"),
               Platform::valueOf(QStringLiteral("type")), "firstLogin");
    signedPost(QStringLiteral("/civra-api-client-major/civra/service/user/isBandingMobile"),
               Platform::valueOf(QStringLiteral("mobile")), "isBandingMobile");
    signedPost(QStringLiteral("/civra-api-client-major/civra/service/user/thirdAccountSave"),
               Platform::joined({QStringLiteral("mobile"), QStringLiteral("type")}), "ok");
    signedPost(QStringLiteral("/civra-api-client-other/civra/service/flow/flowQuery"),
               Platform::valueOf(QStringLiteral("mobile")), "flowQuery");
    signedPost(QStringLiteral("/civra-api-client-other/civra/service/integral/availableIntegralQueryController"),
               Platform::valueOf(QStringLiteral("mobile")), "availableIntegralQueryController");

    // The road conditions (the lists and collections are RoadsApiStandIn's).
    const auto userId = Platform::unknownAsUnset(Platform::valueOf(QStringLiteral("user_id")));
    // The samples given to the road requests are defaults: a later answer() call for one of these
    // paths replaces the sample and keeps the business string named here.
    signedPost(QStringLiteral("/civra-api-client-other/civra/service/lbs/road/getRoadDetail"),
               Platform::valueOf(QStringLiteral("road_id")), "getRoadDetail");
    // The order of the names matters as well as the names: with latitude first the built string
    // would differ from the one the client signed.
    signedPost(QStringLiteral("/civra-api-client-other/civra/service/lbs/road/getNearSimpleRoadList"),
               Platform::joined({QStringLiteral("longitude"), QStringLiteral("latitude")}), "getNearSimpleRoadList");
    // unknownAsUnset() wraps the whole joined builder here, so its rule covers all three fields
    // and not just "user_id".
    signedPost(QStringLiteral("/civra-api-client-other/civra/service/civraReleaseComment"),
               Platform::unknownAsUnset(
                   Platform::joined({QStringLiteral("imsi"), QStringLiteral("info_id"), QStringLiteral("user_id")})),
               "ok");
    signedPost(QStringLiteral("/civra-api-client-other/civra/service/civraComment"),
               Platform::valueOf(QStringLiteral("type")), "civraComment");
    signedPost(QStringLiteral("/civra-api-client-other/civra/service/civraGeneralPraise"),
               Platform::valueOf(QStringLiteral("id")), "ok");
    signedPost(QStringLiteral("/civra-api-client-other/civra/service/lbs/road/addRoadExpose"), userId, "ok");

    // Unsigned GETs of the registered cars.
    for (const char* name : {"queryKeyGroupListInPbt", "disableKeyGroup"}) {
        // The lambda owns the finished file path as a QString, so nothing in it refers to the loop
        // variable after the constructor returns. The sample itself is fetched at each request.
        server.route(QByteArray("GET"),
                     QStringLiteral("/civra/service/personalcenter/pcrelevance/") + QLatin1String(name),
                     [file = secondTermSample(name)](const HttpRequest&) { return Platform::sample(file); });
    }
}

// The constructor is private, so this is how callers get an instance. The pointer is for calling
// answer(); the server owns the object and callers must not delete it.
SecondTermApiStandIn* SecondTermApiStandIn::install(HttpServer& server)
{
    return new SecondTermApiStandIn(server);
}

// The sample path is worked out once, at registration, while the sample is fetched anew for each
// accepted call.
void SecondTermApiStandIn::signedPost(const QString& path, PlatformApiStandIn::BusinessStrings business,
                                      const char* name)
{
    // This copy has to be stored before the next statement moves the builder away; in the reverse
    // order the map could keep an empty builder and answer() would register a check that cannot
    // run.
    m_businessStrings.insert(path, business);
    Platform::signedPost(m_server, path, std::move(business),
                         [file = secondTermSample(name)](const Platform::Call&) { return Platform::sample(file); });
}

// Registers the path a second time and relies on the newer route taking the place of the first.
// The stored builder is copied, not moved, so the same path can be given a new handler again
// later.
void SecondTermApiStandIn::answer(const QString& path, PlatformApiStandIn::Handler handler)
{
    // constFind() leaves the map untouched for an unknown path, where operator[] would add an
    // empty builder for it.
    const auto business = m_businessStrings.constFind(path);
    if (business != m_businessStrings.constEnd())
        Platform::signedPost(m_server, path, business.value(), std::move(handler));
}

HttpResponse SecondTermApiStandIn::share(const HttpRequest& request)
{
    const QJsonDocument body = QJsonDocument::fromJson(request.body);
    // Malformed JSON gives a null document, which fails isObject() just as an array does. The
    // content type is compared by its start so that a suffix such as "; charset=utf-8" is
    // accepted.
    if (!body.isObject() || !request.header("content-type").startsWith("application/json"))
        return Platform::refusal(QStringLiteral("请求格式错误"));
    const QJsonObject fields = body.object();
    static const QRegularExpression milliseconds(QStringLiteral("^\\d{13}$"));
    const QString timestamp = fields.value(QStringLiteral("timestamp")).toString();
    // The shape of "timestamp" picks the form. "1400000000000" has 13 digits and goes on to the
    // service-type check; a 14-digit text, a missing field or a JSON number, which toString()
    // turns into an empty string, takes the account branch.
    if (!milliseconds.match(timestamp).hasMatch()) {
        // joined() returns a builder, which is called at once with the fields to get the business
        // string. refusalOf() gives the reason for a refusal, and an empty reason means the
        // request is accepted.
        const QString why =
            Platform::refusalOf(fields,
                                Platform::joined({QStringLiteral("imsi"), QStringLiteral("invitor"),
                                                  QStringLiteral("share_type"), QStringLiteral("beinvitor")})(fields));
        return why.isEmpty() ? Platform::sample(secondTermSample("share")) : Platform::refusal(why);
    }
    // The service-type engine reads the clock twice: the sign's own timestamp is a moment apart
    // from the "timestamp" field.
    const std::optional<QString> signedAt = PlatformSignatureVerifier::fromSampleData().signedTimestamp(
        fields.value(QStringLiteral("sign")).toString(), QString());
    // The limit itself still passes: with a field of 1400000000000, a signed time of 1400000060000
    // is accepted and 1400000060001 is refused, and the same holds for earlier times.
    constexpr qint64 toleranceMs = 60 * 1000;
    // The order of the tests matters: the optional is checked before it is dereferenced, and the
    // digits before toLongLong(), which would quietly return 0 for other text.
    if (!signedAt || !milliseconds.match(*signedAt).hasMatch()
        || std::abs(signedAt->toLongLong() - timestamp.toLongLong()) > toleranceMs)
        return HttpResponse::json(R"({"status":"1","desc":"签名校验失败"})");
    return Platform::sample(QStringLiteral("platform/servicetype/share.json"));
}

// The sample is parsed once, and the route keeps its own copy of the object, so later edits to the
// file show after a new install. If the file is missing or malformed the object is empty and every
// plate counts as unknown.
void SecondTermApiStandIn::installViolationQueries(HttpServer& server)
{
    const QJsonObject violationsByPlate =
        QJsonDocument::fromJson(StandInApis::sampleData(secondTermSample("queryInfo"))).object();
    server.route(QByteArray("GET"), QStringLiteral("/car_illegal/mobile/illegal/queryInfo.jhtml"),
                 [violationsByPlate](const HttpRequest& request) {
                     // Full decoding turns all percent escapes into characters, so that the text
                     // can match the plain keys of the sample.
                     const QString plate = request.query.queryItemValue(QStringLiteral("carNo"), QUrl::FullyDecoded);
                     // Tests for the key and not for records: a known plate with an empty list
                     // still gets "status" 0 and a count of "0", unlike an unknown one.
                     if (!violationsByPlate.contains(plate))
                         return HttpResponse::json(R"({"status":"1","MSG":"NO","CarWZInfoCount":"0"})");
                     const QJsonArray records = violationsByPlate.value(plate).toArray();
                     // The count is sent as text and taken from the list itself, so two records
                     // give "2" and the two fields cannot disagree.
                     const QJsonObject answer{
                         {QStringLiteral("status"), QStringLiteral("0")},
                         {QStringLiteral("MSG"), QStringLiteral("查询成功")},
                         {QStringLiteral("CarWZInfo"), records},
                         {QStringLiteral("CarWZInfoCount"), QString::number(records.size())},
                     };
                     return HttpResponse::json(QJsonDocument(answer).toJson(QJsonDocument::Compact));
                 });
}

} // namespace standin
