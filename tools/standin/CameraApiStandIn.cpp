#include "tools/standin/CameraApiStandIn.h"

#include "tools/standin/StandInApis.h"

#include <QCryptographicHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

namespace standin {

namespace {

HttpResponse cameraRefused(const char* msg)
{
    QJsonObject answer{{"returnCode", "0"}, {"msg", QString::fromUtf8(msg)}};
    return HttpResponse::json(QJsonDocument(answer).toJson(QJsonDocument::Compact));
}

HttpResponse cameraAnswer(const HttpRequest& request, const CameraApiStandIn::Keys& keys)
{
    const auto field = [&request](const char* key) {
        return request.query.queryItemValue(QString::fromLatin1(key), QUrl::FullyDecoded);
    };
    static const QRegularExpression timestamp(QStringLiteral("^\\d{14}$"));
    const QString appKey = field("app_key");
    if (!keys.contains(appKey) || field("sign_method") != QLatin1String("md5") || field("format") != QLatin1String("json")
        || field("v") != QLatin1String("2.0") || !timestamp.match(field("timestamp")).hasMatch())
        return cameraRefused("公共参数错误");
    const QString secret = keys.value(appKey);
    const QByteArray sign = QCryptographicHash::hash((secret + field("timestamp") + appKey + secret).toUtf8(),
                                                     QCryptographicHash::Md5).toHex().toUpper();
    if (field("sign").toLatin1() != sign)
        return cameraRefused("签名错误");

    static const QRegularExpression method(QStringLiteral("^[A-Za-z]+/[A-Za-z]+$"));
    const QString name = field("method");
    const QByteArray sample = method.match(name).hasMatch()
        ? StandInApis::sampleData(QStringLiteral("camera/%1.json").arg(QString(name).replace(QLatin1Char('/'), QLatin1Char('_'))))
        : QByteArray();
    if (sample.isEmpty())
        return cameraRefused("未知的接口方法");
    return HttpResponse::json(sample);
}

} // namespace

void CameraApiStandIn::install(HttpServer& server)
{
    install(server, sampleKeys());
}

void CameraApiStandIn::install(HttpServer& server, const Keys& keys)
{
    server.route(QByteArray("GET"), QStringLiteral("/standin/health"), [](const HttpRequest&) {
        return HttpResponse::json("{\"server\":\"camera\",\"ok\":true}");
    });
    server.route(QByteArray("GET"), QStringLiteral("/vizoapi/router/rest"),
                 [keys](const HttpRequest& request) { return cameraAnswer(request, keys); });
}

CameraApiStandIn::Keys CameraApiStandIn::sampleKeys()
{
    Keys keys;
    const QJsonObject apps = QJsonDocument::fromJson(StandInApis::sampleData(QStringLiteral("camera/apps.json"))).object();
    for (auto it = apps.begin(); it != apps.end(); ++it)
        keys.insert(it.key(), it.value().toString());
    return keys;
}

} // namespace standin
