#include "tools/standin/PlatformApiStandIn.h"

#include "tools/standin/PlatformSignatureVerifier.h"
#include "tools/standin/StandInApis.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace standin {

namespace {

// The caller names the two keys because the envelopes differ: "result_code" for the signed POSTs,
// "responseCode" for the splash and weather GETs. The code is the text "1001", unlike the number 0
// in success().
HttpResponse envelopeRefusal(const char* codeKey, const char* descriptionKey, const QString& description)
{
    QJsonObject answer{{QLatin1String(codeKey), QStringLiteral("1001")}, {QLatin1String(descriptionKey), description}};
    return HttpResponse::json(QJsonDocument(answer).toJson(QJsonDocument::Compact));
}

QStringList bannerGroups(const QJsonObject& fields)
{
    // The groups become one candidate: ["a", "b"] gives "a$b". Without groups the list still holds
    // one empty text, which stands for a sign over the timestamp alone; an empty list would be
    // refused outright.
    QStringList groups;
    for (const QJsonValue& group : fields.value(QStringLiteral("groups")).toArray())
        groups.append(group.toString());
    return {groups.join(QLatin1Char('$'))};
}

QJsonObject queryFields(const HttpRequest& request)
{
    // Query items become JSON text values so that refusalOf() can treat a GET like a POST body. A
    // repeated name keeps its last value, since insert() replaces.
    QJsonObject fields;
    for (const auto& [key, value] : request.query.queryItems(QUrl::FullyDecoded))
        fields.insert(key, value);
    return fields;
}

} // namespace

QString PlatformApiStandIn::Call::user() const
{
    const QString mobile = fields.value(QStringLiteral("mobile")).toString();
    return mobile == QLatin1String("unknown") ? QString() : mobile;
}

const QStringList& PlatformApiStandIn::commonFieldNames()
{
    static const QStringList names = {
        QStringLiteral("product_id"),     QStringLiteral("client_type"),
        QStringLiteral("client_version"), QStringLiteral("client_channel_type"),
        QStringLiteral("os_type"),        QStringLiteral("imsi"),
        QStringLiteral("imei"),           QStringLiteral("mobile"),
        QStringLiteral("org_code"),       QStringLiteral("city_code"),
        QStringLiteral("base_line"),      QStringLiteral("timestamp"),
        QStringLiteral("sign"),
    };
    return names;
}

PlatformApiStandIn::PlatformApiStandIn(HttpServer& server)
    : QObject(&server)
{
    server.route(QByteArray("GET"), QStringLiteral("/standin/health"),
                 [](const HttpRequest&) { return HttpResponse::json("{\"server\":\"platform\",\"ok\":true}"); });

    // Builds a handler bound to one sample file; the path is captured by value because the handler
    // outlives this constructor.
    const auto answer = [](const char* file) {
        return [data = QString::fromLatin1(file)](const Call&) { return sample(data); };
    };
    const QStringList common = commonFieldNames();
    signedPost(server, QStringLiteral("/civra-api-client-v7/civra/service/v7/getinfodetail"), mobileAndIMSI(),
               answer("platform/getinfodetail.json"), common);
    signedPost(server, QStringLiteral("/civra-api-client-other/civra/service/adv/getBannerAdv"), bannerGroups,
               answer("platform/getBannerAdv.json"), common);
    signedPost(server, QStringLiteral("/civra-api-client-v7/civra/service/v7/getsubsservice"), mobileAndIMSI(),
               answer("platform/getsubsservice.json"), common);

    server.route(QByteArray("GET"), QStringLiteral("/civra-infosource-qwv/service/civra/qwv/weather.jhtml"),
                 [](const HttpRequest& request) {
                     // The city is only tested for presence: whichever is named, the same sample
                     // comes back.
                     if (request.query.queryItemValue(QStringLiteral("cityName"), QUrl::FullyDecoded).isEmpty())
                         return envelopeRefusal("responseCode", "msgDetailInfo", QStringLiteral("城市名称不能为空"));
                     return sample(QStringLiteral("platform/weather.json"));
                 });
}

PlatformApiStandIn* PlatformApiStandIn::install(HttpServer& server)
{
    return new PlatformApiStandIn(server);
}

void PlatformApiStandIn::installSplash(HttpServer& server)
{
    server.route(QByteArray("GET"), QStringLiteral("/exter.shtml"), [](const HttpRequest& request) {
        // A query leaves out the common fields without a value; these always have one.
        static const QStringList alwaysSent = {QStringLiteral("client_version"), QStringLiteral("os_type"),
                                               QStringLiteral("mobile"), QStringLiteral("timestamp"),
                                               QStringLiteral("sign")};
        // The single empty business string means the sign covers just the MD5 key and timestamp.
        const QString why = refusalOf(queryFields(request), {QString()}, alwaysSent);
        if (!why.isEmpty())
            return envelopeRefusal("responseCode", "msgDetailInfo", why);
        return sample(QStringLiteral("platform/splash.json"));
    });
}

void PlatformApiStandIn::signedPost(HttpServer& server, const QString& path, BusinessStrings business, Handler handler,
                                    const QStringList& requiredFields)
{
    server.route(
        QByteArray("POST"), path,
        [business = std::move(business), handler = std::move(handler), requiredFields](const HttpRequest& request) {
            const QJsonDocument body = QJsonDocument::fromJson(request.body);
            // The prefix test lets a content type with parameters through, such as
            // "application/json; charset=utf-8".
            if (!body.isObject() || !request.header("content-type").startsWith("application/json"))
                return refusal(QStringLiteral("请求格式错误"));
            const QJsonObject fields = body.object();
            // The business strings are built before the required fields are checked, so a
            // BusinessStrings function must cope with absent fields.
            const QString why = refusalOf(fields, business(fields), requiredFields);
            if (!why.isEmpty())
                return refusal(why);
            // Call refers to the request rather than copying it, so a handler must not keep the
            // Call after returning.
            return handler(Call{request, fields});
        });
}

QString PlatformApiStandIn::refusalOf(const QJsonObject& fields, const QStringList& businessStrings,
                                      const QStringList& requiredFields)
{
    for (const QString& name : requiredFields) {
        if (!fields.contains(name))
            return QStringLiteral("缺少公共参数") + name;
    }
    const PlatformSignatureVerifier verifier = PlatformSignatureVerifier::fromSampleData();
    const QString sign = fields.value(QStringLiteral("sign")).toString();
    const QString timestamp = fields.value(QStringLiteral("timestamp")).toString();
    // One matching candidate is enough, and an empty candidate list always ends in the refusal
    // below.
    for (const QString& business : businessStrings) {
        if (verifier.verify(sign, timestamp, business))
            return {};
    }
    return QStringLiteral("签名校验失败");
}

PlatformApiStandIn::BusinessStrings PlatformApiStandIn::noBusinessString()
{
    return [](const QJsonObject&) { return QStringList{QString()}; };
}

PlatformApiStandIn::BusinessStrings PlatformApiStandIn::mobileAndIMSI()
{
    return [](const QJsonObject& fields) {
        const QString imsi = fields.value(QStringLiteral("imsi")).toString();
        // Mobile "m" and imsi "7" give "m$7$7".
        return QStringList{fields.value(QStringLiteral("mobile")).toString() + QLatin1Char('$') + imsi
                           + QLatin1Char('$') + imsi};
    };
}

PlatformApiStandIn::BusinessStrings PlatformApiStandIn::valueOf(const QString& key)
{
    return [key](const QJsonObject& fields) { return QStringList{text(fields.value(key))}; };
}

PlatformApiStandIn::BusinessStrings PlatformApiStandIn::joined(const QStringList& keys)
{
    return [keys](const QJsonObject& fields) {
        QStringList parts;
        for (const QString& key : keys) {
            const QString part = text(fields.value(key));
            // A missing value still takes a place: values 5 and none give "5$(null)", where
            // valueOf() would yield an empty text and drop it from the digest.
            parts.append(part.isNull() ? QStringLiteral("(null)") : part);
        }
        return QStringList{parts.join(QLatin1Char('$'))};
    };
}

QString PlatformApiStandIn::text(const QJsonValue& value)
{
    if (value.isString())
        return value.toString();
    // A number is written as decimal text, so 20 takes part as "20"; booleans, arrays and objects
    // fall through to the null text.
    if (value.isDouble())
        return value.toVariant().toString();
    return {};
}

HttpResponse PlatformApiStandIn::sample(const QString& relativePath)
{
    return HttpResponse::json(StandInApis::sampleData(relativePath));
}

PlatformApiStandIn::BusinessStrings PlatformApiStandIn::unknownAsUnset(BusinessStrings business)
{
    return [business = std::move(business)](const QJsonObject& fields) {
        // Works on a copy, so the handler still sees "unknown". With valueOf("user_id") and a
        // user_id of "unknown" the candidates are "unknown" and the empty text; without such a
        // value both readings are the same.
        QJsonObject unset = fields;
        for (auto it = unset.begin(); it != unset.end(); ++it) {
            if (it.value() == QJsonValue(QStringLiteral("unknown")))
                it.value() = QJsonValue::Null;
        }
        return business(fields) + business(unset);
    };
}

HttpResponse PlatformApiStandIn::success(const QJsonValue& data)
{
    const QJsonObject answer{{QStringLiteral("result_code"), 0},
                             {QStringLiteral("result_desc"), QStringLiteral("查询成功")},
                             {QStringLiteral("data"), data}};
    return HttpResponse::json(QJsonDocument(answer).toJson(QJsonDocument::Compact));
}

HttpResponse PlatformApiStandIn::refusal(const QString& description)
{
    return envelopeRefusal("result_code", "result_desc", description);
}

} // namespace standin
