/*
 * Builds a signed form post for a station action, waits for the reply and returns its JSON object,
 * so that the tests using it share one way of signing.
 */
#pragma once

#include "tests/support/TestHelpers.h"
#include "tools/standin/HttpServer.h"
#include "tools/standin/StationApiStandIn.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrlQuery>

namespace standintest {

// Posts a form to the station action, signed for account under keys as the station expects it
// (a wrong signature when rightSign is false); the answer's JSON object.
inline QJsonObject stationPost(standin::HttpServer& server, const QString& modulePath, const QString& account,
                               const standin::StationApiStandIn::Keys& keys, const QUrlQuery& form,
                               bool rightSign = true)
{
    // These values go into the headers and into the signature, and the two must agree. The form
    // fields and the module path are not part of what is signed.
    const QByteArray timeStamp = "1433145600501";
    const QByteArray nonce = "34567890";
    QNetworkRequest request(
        QUrl(server.baseUrl().toString() + QStringLiteral("/api/") + modulePath + QStringLiteral(".json")));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray("application/x-www-form-urlencoded"));
    request.setRawHeader("TimeStamp", timeStamp);
    request.setRawHeader("Nonce", nonce);
    request.setRawHeader("Api-Version", "1.0");
    request.setRawHeader("Client-Type", "1");
    request.setRawHeader("Client-OS", "2");
    request.setRawHeader("Sign-Method", "HMAC-SHA1");
    request.setRawHeader("Sign",
                         rightSign ? standin::StationApiStandIn::expectedSign(timeStamp, nonce, account, keys) : "x");
    // user_id is appended to a copy, so callers leave it out of their form.
    QUrlQuery fields = form;
    fields.addQueryItem(QStringLiteral("user_id"), account);
    QNetworkAccessManager nam;
    QNetworkReply* reply = nam.post(request, fields.toString(QUrl::FullyEncoded).toUtf8());
    testsupport::waitUntil([reply] { return reply->isFinished(); });
    reply->deleteLater();
    // The body is read before nam goes out of scope, since that deletes the reply with it. An
    // answer that is not a JSON object comes back as an empty one.
    return QJsonDocument::fromJson(reply->readAll()).object();
}

} // namespace standintest
