/*
 * Builds the text that a station request is signed over and computes its signature.
 * headerWithTimeStamp gathers the inputs, getURLEncodeStr lays them out, and generateSign hashes
 * that text under getSecret.
 */
#include "services/station/QNHttpHeader.h"

#include "base/QNBase64.h"
#include "base/QNHash.h"
#include "base/ZRAppConfig.h"
#include "services/station/QNUserAccount.h"

#include <QStringList>
#include <QUrl>

QNHttpHeader QNHttpHeader::headerWithTimeStamp(qint64 timeStamp, qint32 nonce)
{
    // Sign stays empty here; the signature is what generateSign returns. ApiVersion, ClientType,
    // ClientOS and SignMethod keep their defaults.
    QNHttpHeader header;
    header.TimeStamp = timeStamp;
    header.Nonce = nonce;
    const ZRAppConfig& config = ZRAppConfig::shareInstance();
    header.account = QNUserAccount::user_ID();
    header.captcha = config.stationCaptcha();
    header.password = QNUserAccount::password();
    header.secret = config.stationSignSecret();
    return header;
}

QString QNHttpHeader::getURLEncodeStr() const
{
    QStringList items = {
        QStringLiteral("TimeStamp=%1").arg(TimeStamp), QStringLiteral("Nonce=%1").arg(Nonce),
        QStringLiteral("Api-Version=") + ApiVersion,   QStringLiteral("Client-Type=%1").arg(ClientType),
        QStringLiteral("Client-OS=%1").arg(ClientOS),  QStringLiteral("Sign-Method=") + SignMethod,
    };
    // Sorted order is Api-Version, Client-OS, Client-Type, Nonce, Sign-Method, TimeStamp. The
    // three account items are appended afterwards and keep their own order.
    items.sort(Qt::CaseSensitive);
    items << QStringLiteral("account=") + account << QStringLiteral("captcha=") + captcha
          << QStringLiteral("password=") + password;
    // RFC 3986's unreserved characters and all its reserved ones (gen-delims and sub-delims)
    // stay; blanks, quotes, "%", the other ASCII marks and non-ASCII are escaped.
    return QString::fromLatin1(QUrl::toPercentEncoding(items.join(QLatin1Char('&')), ":/?#[]@!$&'()*+,;="));
}

QString QNHttpHeader::getSecret() const
{
    return secret + QLatin1Char('&');
}

QString QNHttpHeader::generateSign() const
{
    // Base64 runs over the 40 hexadecimal characters of the digest, giving 56 characters, not over
    // its 20 raw bytes.
    return QNBase64::base64encode(QNHash::hmacSHA1StringWithKey(getURLEncodeStr(), getSecret()));
}
