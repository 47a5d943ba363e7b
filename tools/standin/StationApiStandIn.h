#pragma once

#include "tools/standin/HttpServer.h"

#include <QHash>
#include <QJsonObject>
#include <QJsonValue>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrlQuery>
#include <functional>
#include <optional>

namespace standin {

// The stand-in of the station media API: form POSTs to "/api/<module>/<action>.json". It checks
// the seven signed headers as the station does (HMAC-SHA1 over the sorted header items and the
// account's "account=", "captcha=" and "password=" items) before any handler runs; a refused
// signature gets "ret" 1 with a "desp". An action without a handler of its own answers with the
// sample file station/<module>/<action>.json. The object lives as long as its server.
class StationApiStandIn : public QObject {
public:
    struct Keys {
        QString secret; // the signing secret (without the "&")
        QString captcha; // the fixed captcha code
        QHash<QString, QString> passwords; // account -> password
    };

    // One request whose signature checked out: its form and the account it was signed for (the
    // user the station knows it by).
    struct Call {
        const HttpRequest& request;
        QUrlQuery form;
        QString account;
        QString field(const QString& key) const { return form.queryItemValue(key, QUrl::FullyDecoded); }
    };
    using Handler = std::function<HttpResponse(const Call& call)>;

    // Keys from station/signing.json.
    static StationApiStandIn* install(HttpServer& server);
    static StationApiStandIn* install(HttpServer& server, const Keys& keys);
    static Keys sampleKeys();
    // An account registered with the platform's stand-in in this process: every station of the
    // process takes its signature as well, since the station knows the platform's users.
    static void addRegisteredAccount(const QString& account, const QString& password);

    // Serves the action at "/api/<modulePath>.json" ("travel/content_list") with handler.
    void action(const QString& modulePath, Handler handler);

    // The sample answer of a module path; a refusal with "ret" 1 and this "desp".
    static HttpResponse sample(const QString& modulePath);
    static HttpResponse refused(const QString& desp);
    // An accepted answer ("ret" 0) with this "desp" and this "data" (none when undefined).
    static HttpResponse accepted(const QJsonValue& data = {}, const QString& desp = QStringLiteral("成功"));
    // The sample answer of a module path, refused ("参数错误") while one of the fields is empty.
    static HttpResponse sampleRequiring(const Call& call, const QStringList& fields, const QString& modulePath);
    // The channel of that id from a sample whose "channels" object holds channels by id;
    // refused ("频道不存在") for an unknown id.
    static HttpResponse channelOf(const QByteArray& channels, const QString& channelId);

    // The signed text for these header values and this account, escaped as the station reads
    // it: RFC 3986's unreserved and reserved characters stay, every other byte is escaped.
    static QByteArray signedText(const QByteArray& timeStamp, const QByteArray& nonce, const QString& account,
                                 const Keys& keys);
    // The signature the station expects for these header values and this account.
    static QByteArray expectedSign(const QByteArray& timeStamp, const QByteArray& nonce, const QString& account,
                                   const Keys& keys);

private:
    StationApiStandIn(HttpServer& server, Keys keys);
    // The account the request is signed for, or nullopt after filling refusal.
    std::optional<QString> signingAccount(const HttpRequest& request, const QUrlQuery& form,
                                          HttpResponse* refusal) const;
    HttpServer::Handler checked(Handler handler) const;

    HttpServer& m_server;
    Keys m_keys;
};

} // namespace standin
