#pragma once

#include <QString>

// The signed header values of one station request. The signature covers the six plain header
// values and the signing account: the user's identifier, the fixed captcha code and the user's
// password, under the signing secret followed by "&".
class QNHttpHeader {
public:
    qint64 TimeStamp = 0; // milliseconds since 1970
    qint32 Nonce = 0; // 8 digits
    QString ApiVersion = QStringLiteral("1.0");
    qint32 ClientType = 1;
    qint32 ClientOS = 2;
    QString SignMethod = QStringLiteral("HMAC-SHA1");
    QString Sign;

    // Signing inputs; never sent and never logged.
    QString account;
    QString captcha;
    QString password;
    QString secret;

    // A header for this time stamp and nonce, signed for the current user and configuration.
    static QNHttpHeader headerWithTimeStamp(qint64 timeStamp, qint32 nonce);

    // The six header items sorted, then "account=", "captcha=" and "password=", joined by "&";
    // characters that may not stand in an address percent-escaped in UTF-8 (reserved ones stay).
    QString getURLEncodeStr() const;
    QString getSecret() const;
    // Base64 of the lower-case hexadecimal HMAC-SHA1 of getURLEncodeStr() under getSecret().
    QString generateSign() const;
};
