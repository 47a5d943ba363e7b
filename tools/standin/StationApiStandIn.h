#pragma once

#include "tools/standin/HttpServer.h"

#include <QHash>
#include <QString>

namespace standin {

// The stand-in of the station media API: form POSTs to "/api/<module>/<action>.json". It checks
// the seven signed headers as the station does (HMAC-SHA1 over the sorted header items and the
// account's "account=", "captcha=" and "password=" items) and answers from the sample file
// station/<module>/<action>.json; a refused signature gets "ret" 1 with a "desp".
class StationApiStandIn {
public:
    struct Keys {
        QString secret;                    // the signing secret (without the "&")
        QString captcha;                   // the fixed captcha code
        QHash<QString, QString> passwords; // account -> password
    };

    // Keys from station/signing.json.
    static void install(HttpServer& server);
    static void install(HttpServer& server, const Keys& keys);
    static Keys sampleKeys();

    // The signature the station expects for these header values and this account.
    static QByteArray expectedSign(const QByteArray& timeStamp, const QByteArray& nonce, const QString& account,
                                   const Keys& keys);
};

} // namespace standin
