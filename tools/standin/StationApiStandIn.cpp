#include "tools/standin/StationApiStandIn.h"

#include "tools/standin/StandInApis.h"

#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMessageAuthenticationCode>
#include <QRegularExpression>
#include <QStringList>

namespace standin {

namespace {

// Accounts registered with the platform's stand-in, by user id.
QHash<QString, QString>& registeredAccounts()
{
    static QHash<QString, QString> accounts;
    return accounts;
}

// Checks the shape of the headers before any signature is computed: 13 digits for the time stamp,
// and for the nonce 8 digits without a leading zero, so 10000000 to 99999999. "Sign" just has to
// be present here; signingAccount() compares its value.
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

} // namespace

// The server becomes the QObject parent and deletes this object, which is why m_server can be a
// plain reference and the handlers can hold this.
StationApiStandIn::StationApiStandIn(HttpServer& server, Keys keys)
    : QObject(&server)
    , m_server(server)
    , m_keys(std::move(keys))
{
    // Not wrapped in checked(), so a health probe needs neither POST nor a signature.
    server.route(QByteArray("GET"), QStringLiteral("/standin/health"),
                 [](const HttpRequest&) { return HttpResponse::json("{\"server\":\"station\",\"ok\":true}"); });
    // Every action without a handler of its own answers with its sample file.
    server.route(QStringLiteral("/api/*"), checked([](const Call& call) {
                     // "/api/travel/content_list.json" yields "travel/content_list". Digits,
                     // capitals, dots and further slashes do not match, so the captured path
                     // always names one file one folder below "station/".
                     static const QRegularExpression path(QStringLiteral("^/api/([a-z_]+/[a-z_]+)\\.json$"));
                     const QRegularExpressionMatch match = path.match(call.request.path);
                     return match.hasMatch() ? sample(match.captured(1)) : HttpResponse::text("no such action", 404);
                 }));
}

StationApiStandIn* StationApiStandIn::install(HttpServer& server)
{
    return install(server, sampleKeys());
}

StationApiStandIn* StationApiStandIn::install(HttpServer& server, const Keys& keys)
{
    // Not leaked: the constructor passes the server as parent.
    return new StationApiStandIn(server, keys);
}

// The handler is wrapped in checked(), so it never sees a request with a wrong signature and can
// rely on call.account.
void StationApiStandIn::action(const QString& modulePath, Handler handler)
{
    m_server.route(QStringLiteral("/api/") + modulePath + QStringLiteral(".json"), checked(std::move(handler)));
}

HttpServer::Handler StationApiStandIn::checked(Handler handler) const
{
    return [this, handler = std::move(handler)](const HttpRequest& request) {
        if (request.method != "POST")
            return HttpResponse::text("only POST", 405);
        const QUrlQuery form = request.form();
        HttpResponse refusal;
        // The refusal is filled exactly when no account comes back.
        const std::optional<QString> account = signingAccount(request, form, &refusal);
        if (!account)
            return refusal;
        // Call refers to the request instead of copying it, so a handler must not keep the Call
        // after returning.
        return handler(Call{request, form, *account});
    };
}

std::optional<QString> StationApiStandIn::signingAccount(const HttpRequest& request, const QUrlQuery& form,
                                                         HttpResponse* refusal) const
{
    if (!hasSignedHeaders(request)) {
        *refusal = refused(QStringLiteral("请求头不完整"));
        return std::nullopt;
    }
    // The station knows the account only through the signature (and "user_id" when sent).
    Keys keys = m_keys;
    // Merged into a copy for each request, so an account registered after the installation is
    // accepted at once. For an id that is also in the samples, the registered password replaces
    // the sample one.
    for (auto it = registeredAccounts().cbegin(); it != registeredAccounts().cend(); ++it)
        keys.passwords.insert(it.key(), it.value());
    QStringList accounts = keys.passwords.keys();
    const QString userId = form.queryItemValue(QStringLiteral("user_id"), QUrl::FullyDecoded);
    // A "user_id" narrows the search to that one account; a valid signature of another account is
    // then refused.
    if (!userId.isEmpty())
        accounts = {userId};
    for (const QString& account : std::as_const(accounts)) {
        // The contains() check is needed because "user_id" may name an unknown account, for which
        // signedText() would go on with an empty password.
        if (keys.passwords.contains(account)
            && expectedSign(request.header("TimeStamp"), request.header("Nonce"), account, keys)
                == request.header("Sign"))
            return account;
    }
    *refusal = refused(QStringLiteral("签名校验失败"));
    return std::nullopt;
}

// Registering the same account again replaces its password.
void StationApiStandIn::addRegisteredAccount(const QString& account, const QString& password)
{
    registeredAccounts().insert(account, password);
}

// A missing or malformed file is no error here: secret and captcha stay empty and there are no
// sample accounts, so that just registered ones can match.
StationApiStandIn::Keys StationApiStandIn::sampleKeys()
{
    const QJsonObject sample =
        QJsonDocument::fromJson(StandInApis::sampleData(QStringLiteral("station/signing.json"))).object();
    Keys keys;
    keys.secret = sample.value(QLatin1String("secret")).toString();
    keys.captcha = sample.value(QLatin1String("captcha")).toString();
    const QJsonObject accounts = sample.value(QLatin1String("accounts")).toObject();
    for (auto it = accounts.begin(); it != accounts.end(); ++it)
        keys.passwords.insert(it.key(), it.value().toString());
    return keys;
}

HttpResponse StationApiStandIn::sample(const QString& modulePath)
{
    const QByteArray data = StandInApis::sampleData(QStringLiteral("station/%1.json").arg(modulePath));
    return data.isEmpty() ? HttpResponse::text("no such action", 404) : HttpResponse::json(data);
}

// The refusal travels in the JSON body as "ret" 1, unlike an unknown action, which is an HTTP 404.
HttpResponse StationApiStandIn::refused(const QString& desp)
{
    const QJsonObject answer{{QStringLiteral("ret"), 1}, {QStringLiteral("desp"), desp}};
    return HttpResponse::json(QJsonDocument(answer).toJson(QJsonDocument::Compact));
}

HttpResponse StationApiStandIn::accepted(const QJsonValue& data, const QString& desp)
{
    QJsonObject answer{{QStringLiteral("ret"), 0}, {QStringLiteral("desp"), desp}};
    if (!data.isUndefined())
        answer.insert(QStringLiteral("data"), data);
    return HttpResponse::json(QJsonDocument(answer).toJson(QJsonDocument::Compact));
}

HttpResponse StationApiStandIn::sampleRequiring(const Call& call, const QStringList& fields, const QString& modulePath)
{
    // An absent field reads as empty and is refused too. With an empty list of fields the sample
    // is served without a check.
    for (const QString& field : fields) {
        if (call.field(field).isEmpty())
            return refused(QStringLiteral("参数错误"));
    }
    return sample(modulePath);
}

HttpResponse StationApiStandIn::channelOf(const QByteArray& channels, const QString& channelId)
{
    // Unreadable JSON, a missing "channels" object and an unknown id all end as a value that is no
    // object, so one test covers them.
    const QJsonValue channel =
        QJsonDocument::fromJson(channels).object().value(QLatin1String("channels")).toObject().value(channelId);
    return channel.isObject() ? accepted(channel.toObject()) : refused(QStringLiteral("频道不存在"));
}

QByteArray StationApiStandIn::signedText(const QByteArray& timeStamp, const QByteArray& nonce, const QString& account,
                                         const Keys& keys)
{
    QStringList items = {
        QStringLiteral("TimeStamp=") + QString::fromLatin1(timeStamp),
        QStringLiteral("Nonce=") + QString::fromLatin1(nonce),
        QStringLiteral("Api-Version=1.0"),
        QStringLiteral("Client-Type=1"),
        QStringLiteral("Client-OS=2"),
        QStringLiteral("Sign-Method=HMAC-SHA1"),
    };
    // Sorting gives Api-Version, Client-OS, Client-Type, Nonce, Sign-Method, TimeStamp. The
    // account items are added afterwards and must stay behind them in this fixed order, or the
    // signature changes.
    items.sort(Qt::CaseSensitive);
    items << QStringLiteral("account=") + account << QStringLiteral("captcha=") + keys.captcha
          << QStringLiteral("password=") + keys.passwords.value(account);
    // RFC 3986: the unreserved characters (letters, digits, "-._~") and the reserved ones stay.
    static const QByteArray genDelims = ":/?#[]@";
    static const QByteArray subDelims = "!$&'()*+,;=";
    // The "=" and "&" between the items stay as they are, while a space becomes "%20", "%" becomes
    // "%25" and a Chinese character becomes its escaped UTF-8 bytes.
    return QUrl::toPercentEncoding(items.join(QLatin1Char('&')), genDelims + subDelims);
}

// The key is the secret followed by "&". The Base64 step encodes the lower-case hex text, not the
// raw digest: 20 bytes give 40 hex digits and so 56 characters.
QByteArray StationApiStandIn::expectedSign(const QByteArray& timeStamp, const QByteArray& nonce, const QString& account,
                                           const Keys& keys)
{
    const QByteArray mac =
        QMessageAuthenticationCode::hash(signedText(timeStamp, nonce, account, keys),
                                         (keys.secret + QLatin1Char('&')).toUtf8(), QCryptographicHash::Sha1);
    return mac.toHex().toBase64();
}

} // namespace standin
