#include "tools/standin/PlatformApiStandIn.h"

#include "tools/standin/PlatformSignatureVerifier.h"
#include "tools/standin/StandInApis.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace standin {

namespace {

using BusinessString = QString (*)(const QJsonObject& fields);

QString mobileAndImsi(const QJsonObject& fields)
{
    const QString imsi = fields.value(QStringLiteral("imsi")).toString();
    return fields.value(QStringLiteral("mobile")).toString() + QLatin1Char('$') + imsi + QLatin1Char('$') + imsi;
}

QString bannerGroups(const QJsonObject& fields)
{
    QStringList groups;
    for (const QJsonValue& group : fields.value(QStringLiteral("groups")).toArray())
        groups.append(group.toString());
    return groups.join(QLatin1Char('$'));
}

QString noBusinessString(const QJsonObject&)
{
    return {};
}

HttpResponse envelopeRefusal(const char* codeKey, const char* descriptionKey, const QString& description)
{
    QJsonObject answer{{QLatin1String(codeKey), QStringLiteral("1001")}, {QLatin1String(descriptionKey), description}};
    return HttpResponse::json(QJsonDocument(answer).toJson(QJsonDocument::Compact));
}

// Why the signed field set is refused, or an empty text when it is good. A JSON body carries
// all common fields (null ones too); a query leaves out those without a value.
QString refusal(const QJsonObject& fields, BusinessString business, const QStringList& required)
{
    for (const QString& name : required) {
        if (!fields.contains(name))
            return QStringLiteral("缺少公共参数") + name;
    }
    QString why;
    if (!PlatformSignatureVerifier::fromSampleData().verify(fields.value(QStringLiteral("sign")).toString(),
                                                            fields.value(QStringLiteral("timestamp")).toString(),
                                                            business(fields), &why))
        return QStringLiteral("签名校验失败");
    return {};
}

HttpServer::Handler signedJsonRoute(BusinessString business, const QString& sample)
{
    return [business, sample](const HttpRequest& request) {
        const QJsonDocument body = QJsonDocument::fromJson(request.body);
        if (!body.isObject() || !request.header("content-type").startsWith("application/json"))
            return envelopeRefusal("result_code", "result_desc", QStringLiteral("请求格式错误"));
        const QString why = refusal(body.object(), business, PlatformApiStandIn::commonFieldNames());
        if (!why.isEmpty())
            return envelopeRefusal("result_code", "result_desc", why);
        return HttpResponse::json(StandInApis::sampleData(sample));
    };
}

QJsonObject queryFields(const HttpRequest& request)
{
    QJsonObject fields;
    for (const auto& [key, value] : request.query.queryItems(QUrl::FullyDecoded))
        fields.insert(key, value);
    return fields;
}

} // namespace

const QStringList& PlatformApiStandIn::commonFieldNames()
{
    static const QStringList names = {
        QStringLiteral("product_id"), QStringLiteral("client_type"), QStringLiteral("client_version"),
        QStringLiteral("client_channel_type"), QStringLiteral("os_type"), QStringLiteral("imsi"),
        QStringLiteral("imei"), QStringLiteral("mobile"), QStringLiteral("org_code"),
        QStringLiteral("city_code"), QStringLiteral("base_line"), QStringLiteral("timestamp"),
        QStringLiteral("sign"),
    };
    return names;
}

void PlatformApiStandIn::install(HttpServer& server)
{
    server.route(QByteArray("GET"), QStringLiteral("/standin/health"), [](const HttpRequest&) {
        return HttpResponse::json("{\"server\":\"platform\",\"ok\":true}");
    });

    const struct {
        const char* path;
        BusinessString business;
        const char* sample;
    } signedRoutes[] = {
        {"/civra-api-client-v7/civra/service/v7/gethomepageinfo", &mobileAndImsi, "platform/gethomepageinfo.json"},
        {"/civra-api-client-v7/civra/service/v7/getinfolist", &mobileAndImsi, "platform/getinfolist.json"},
        {"/civra-api-client-v7/civra/service/v7/getinfodetail", &mobileAndImsi, "platform/getinfodetail.json"},
        {"/civra-api-client-other/civra/service/adv/getBannerAdv", &bannerGroups, "platform/getBannerAdv.json"},
        {"/civra-api-client-v7/civra/service/v7/getsubsservice", &mobileAndImsi, "platform/getsubsservice.json"},
    };
    for (const auto& r : signedRoutes)
        server.route(QByteArray("POST"), QString::fromLatin1(r.path), signedJsonRoute(r.business, QString::fromLatin1(r.sample)));

    server.route(QByteArray("GET"), QStringLiteral("/civra-infosource-qwv/service/civra/qwv/weather.jhtml"),
                 [](const HttpRequest& request) {
                     if (request.query.queryItemValue(QStringLiteral("cityName"), QUrl::FullyDecoded).isEmpty())
                         return envelopeRefusal("responseCode", "msgDetailInfo", QStringLiteral("城市名称不能为空"));
                     return HttpResponse::json(StandInApis::sampleData(QStringLiteral("platform/weather.json")));
                 });
}

void PlatformApiStandIn::installSplash(HttpServer& server)
{
    server.route(QByteArray("GET"), QStringLiteral("/exter.shtml"), [](const HttpRequest& request) {
        static const QStringList alwaysSent = {QStringLiteral("client_version"), QStringLiteral("os_type"),
                                               QStringLiteral("mobile"), QStringLiteral("timestamp"), QStringLiteral("sign")};
        const QString why = refusal(queryFields(request), &noBusinessString, alwaysSent);
        if (!why.isEmpty())
            return envelopeRefusal("responseCode", "msgDetailInfo", why);
        return HttpResponse::json(StandInApis::sampleData(QStringLiteral("platform/splash.json")));
    });
}

} // namespace standin
