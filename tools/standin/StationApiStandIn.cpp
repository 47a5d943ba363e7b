#include "tools/standin/StationApiStandIn.h"

#include "tools/standin/StandInApis.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QMessageAuthenticationCode>
#include <QRegularExpression>
#include <QStringList>

namespace standin {

namespace {

HttpResponse stationRefused(const char* desp)
{
    QJsonObject answer{{"ret", 1}, {"desp", QString::fromUtf8(desp)}};
    return HttpResponse::json(QJsonDocument(answer).toJson(QJsonDocument::Compact));
}

bool hasSignedHeaders(const HttpRequest& request)
{
    static const QRegularExpression timeStamp(QStringLiteral("^\\d{13}$"));
    static const QRegularExpression nonce(QStringLiteral("^[1-9]\\d{7}$"));
    return timeStamp.match(QString::fromLatin1(request.header("TimeStamp"))).hasMatch()
        && nonce.match(QString::fromLatin1(request.header("Nonce"))).hasMatch()
        && request.header("Api-Version") == "1.0" && request.header("Client-Type") == "1"
        && request.header("Client-OS") == "2" && request.header("Sign-Method") == "HMAC-SHA1"
        && !request.header("Sign").isEmpty();
}

HttpResponse stationAnswer(const HttpRequest& request, const StationApiStandIn::Keys& keys)
{
    if (request.method != "POST")
        return HttpResponse::text("only POST", 405);
    if (!hasSignedHeaders(request))
        return stationRefused("请求头不完整");
    // The station knows the account only through the signature (and "user_id" when sent).
    QStringList accounts = keys.passwords.keys();
    const QString userId = request.form().queryItemValue(QStringLiteral("user_id"), QUrl::FullyDecoded);
    if (!userId.isEmpty())
        accounts = {userId};
    bool signed_ = false;
    for (const QString& account : accounts) {
        if (keys.passwords.contains(account)
            && StationApiStandIn::expectedSign(request.header("TimeStamp"), request.header("Nonce"), account, keys)
                   == request.header("Sign"))
            signed_ = true;
    }
    if (!signed_)
        return stationRefused("签名校验失败");

    static const QRegularExpression path(QStringLiteral("^/api/([a-z_]+/[a-z_]+)\\.json$"));
    const QRegularExpressionMatch match = path.match(request.path);
    const QByteArray sample = match.hasMatch()
        ? StandInApis::sampleData(QStringLiteral("station/%1.json").arg(match.captured(1)))
        : QByteArray();
    if (sample.isEmpty())
        return HttpResponse::text("no such action", 404);
    return HttpResponse::json(sample);
}

} // namespace

void StationApiStandIn::install(HttpServer& server)
{
    install(server, sampleKeys());
}

void StationApiStandIn::install(HttpServer& server, const Keys& keys)
{
    server.route(QByteArray("GET"), QStringLiteral("/standin/health"), [](const HttpRequest&) {
        return HttpResponse::json("{\"server\":\"station\",\"ok\":true}");
    });
    server.route(QStringLiteral("/api/*"), [keys](const HttpRequest& request) { return stationAnswer(request, keys); });
}

StationApiStandIn::Keys StationApiStandIn::sampleKeys()
{
    const QJsonObject sample = QJsonDocument::fromJson(StandInApis::sampleData(QStringLiteral("station/signing.json"))).object();
    Keys keys;
    keys.secret = sample.value(QLatin1String("secret")).toString();
    keys.captcha = sample.value(QLatin1String("captcha")).toString();
    const QJsonObject accounts = sample.value(QLatin1String("accounts")).toObject();
    for (auto it = accounts.begin(); it != accounts.end(); ++it)
        keys.passwords.insert(it.key(), it.value().toString());
    return keys;
}

QByteArray StationApiStandIn::expectedSign(const QByteArray& timeStamp, const QByteArray& nonce,
                                           const QString& account, const Keys& keys)
{
    QStringList items = {
        QStringLiteral("TimeStamp=") + QString::fromLatin1(timeStamp), QStringLiteral("Nonce=") + QString::fromLatin1(nonce),
        QStringLiteral("Api-Version=1.0"), QStringLiteral("Client-Type=1"), QStringLiteral("Client-OS=2"),
        QStringLiteral("Sign-Method=HMAC-SHA1"),
    };
    items.sort();
    items << QStringLiteral("account=") + account << QStringLiteral("captcha=") + keys.captcha
          << QStringLiteral("password=") + keys.passwords.value(account);
    const QByteArray text = QUrl::toPercentEncoding(items.join(QLatin1Char('&')), "!*'();:@&=+$,/?#");
    const QByteArray mac = QMessageAuthenticationCode::hash(text, (keys.secret + QLatin1Char('&')).toUtf8(),
                                                            QCryptographicHash::Sha1);
    return mac.toHex().toBase64();
}

} // namespace standin
