#include "tools/standin/CameraApiStandIn.h"

#include "tools/standin/StandInApis.h"
#include "tools/standin/StandInWebPages.h"

#include <QCryptographicHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

namespace standin {

CameraApiStandIn::CameraApiStandIn(HttpServer& server, Keys keys)
    : QObject(&server)
    , m_keys(std::move(keys))
{
    server.route(QByteArray("GET"), QStringLiteral("/standin/health"),
                 [](const HttpRequest&) { return HttpResponse::json("{\"server\":\"camera\",\"ok\":true}"); });
    server.route(QByteArray("GET"), QStringLiteral("/vizoapi/blank.jsp"),
                 [](const HttpRequest&) { return StandInWebPages::blankPage(); });
    server.route(QByteArray("GET"), QStringLiteral("/vizoapi/router/rest"),
                 [this](const HttpRequest& request) { return answer(request); });
}

CameraApiStandIn* CameraApiStandIn::install(HttpServer& server)
{
    return install(server, sampleKeys());
}

CameraApiStandIn* CameraApiStandIn::install(HttpServer& server, const Keys& keys)
{
    return new CameraApiStandIn(server, keys);
}

void CameraApiStandIn::method(const QString& name, Handler handler)
{
    m_methods.insert(name, std::move(handler));
}

HttpResponse CameraApiStandIn::answer(const HttpRequest& request) const
{
    const Call call{request};
    static const QRegularExpression timestamp(QStringLiteral("^\\d{14}$"));
    const QString appKey = call.field(QStringLiteral("app_key"));
    if (!m_keys.contains(appKey) || call.field(QStringLiteral("sign_method")) != QLatin1String("md5")
        || call.field(QStringLiteral("format")) != QLatin1String("json")
        || call.field(QStringLiteral("v")) != QLatin1String("2.0")
        || !timestamp.match(call.field(QStringLiteral("timestamp"))).hasMatch())
        return refused(QStringLiteral("公共参数错误"));
    const QString secret = m_keys.value(appKey);
    const QByteArray sign =
        QCryptographicHash::hash((secret + call.field(QStringLiteral("timestamp")) + appKey + secret).toUtf8(),
                                 QCryptographicHash::Md5)
            .toHex()
            .toUpper();
    if (call.field(QStringLiteral("sign")).toLatin1() != sign)
        return refused(QStringLiteral("签名错误"));

    const QString name = call.field(QStringLiteral("method"));
    if (const Handler handler = m_methods.value(name))
        return handler(call);
    static const QRegularExpression method(QStringLiteral("^[A-Za-z]+/[A-Za-z]+$"));
    const QByteArray sample = method.match(name).hasMatch()
        ? StandInApis::sampleData(
            QStringLiteral("camera/%1.json").arg(QString(name).replace(QLatin1Char('/'), QLatin1Char('_'))))
        : QByteArray();
    if (sample.isEmpty())
        return refused(QStringLiteral("未知的接口方法"));
    return HttpResponse::json(sample);
}

CameraApiStandIn::Keys CameraApiStandIn::sampleKeys()
{
    Keys keys;
    const QJsonObject apps =
        QJsonDocument::fromJson(StandInApis::sampleData(QStringLiteral("camera/apps.json"))).object();
    for (auto it = apps.begin(); it != apps.end(); ++it)
        keys.insert(it.key(), it.value().toString());
    return keys;
}

HttpResponse CameraApiStandIn::refused(const QString& msg)
{
    const QJsonObject answer{{QStringLiteral("returnCode"), QStringLiteral("0")}, {QStringLiteral("msg"), msg}};
    return HttpResponse::json(QJsonDocument(answer).toJson(QJsonDocument::Compact));
}

} // namespace standin
