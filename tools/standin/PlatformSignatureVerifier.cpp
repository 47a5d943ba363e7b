/*
 * Unwraps an enciphered platform field and, for a sign, recomputes the digest inside it.
 * signedTimestamp() does the main work: unescape, Base64, decipher(), split, compare the MD5;
 * verify() adds the comparison with the request's own timestamp. decipheredField() shares the
 * unwrapping but has no digest to compare. The object holds nothing but the two keys, so calls are
 * independent of each other.
 */
#include "tools/standin/PlatformSignatureVerifier.h"

#include "tools/standin/StandInApis.h"

#include <QCryptographicHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>

#include <openssl/evp.h>

#include <memory>
#include <optional>

namespace standin {

namespace {

std::optional<QByteArray> decipher(const QByteArray& cipher, const QByteArray& key)
{
    // OpenSSL takes the key as a bare pointer and reads 24 bytes from it, so a shorter key must be
    // turned away first.
    if (key.size() < 24 || cipher.isEmpty())
        return std::nullopt;
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    if (!ctx
        || EVP_DecryptInit_ex(ctx.get(), EVP_des_ede3_ecb(), nullptr,
                              reinterpret_cast<const unsigned char*>(key.constData()), nullptr)
            != 1)
        return std::nullopt;
    // One spare 8-byte block, since the update call may write up to a block more than it is given.
    QByteArray plain(cipher.size() + 8, Qt::Uninitialized);
    int written = 0;
    int last = 0;
    if (EVP_DecryptUpdate(ctx.get(), reinterpret_cast<unsigned char*>(plain.data()), &written,
                          reinterpret_cast<const unsigned char*>(cipher.constData()), int(cipher.size()))
            != 1
        || EVP_DecryptFinal_ex(ctx.get(), reinterpret_cast<unsigned char*>(plain.data()) + written, &last) != 1)
        return std::nullopt;
    // Drops the padding: a 46-byte text (13-digit timestamp, "$", 32 hex digits) travels as 48
    // bytes, and 40 + 6 are kept.
    plain.truncate(written + last);
    return plain;
}

} // namespace

PlatformSignatureVerifier::PlatformSignatureVerifier(const QString& md5Key, const QString& desKey)
    : m_md5Key(md5Key)
    , m_desKey(desKey)
{
}

PlatformSignatureVerifier PlatformSignatureVerifier::fromSampleData()
{
    const QJsonObject keys =
        QJsonDocument::fromJson(StandInApis::sampleData(QStringLiteral("platform/server.json"))).object();
    return {keys.value(QStringLiteral("MD5Key")).toString(), keys.value(QStringLiteral("DESKey")).toString()};
}

bool PlatformSignatureVerifier::verify(const QString& sign, const QString& timestamp, const QString& businessString,
                                       QString* why) const
{
    const std::optional<QString> signedAt = signedTimestamp(sign, businessString, why);
    if (!signedAt)
        return false;
    if (*signedAt != timestamp) {
        if (why)
            *why = QStringLiteral("sign does not match the timestamp and business string");
        return false;
    }
    return true;
}

std::optional<QString> PlatformSignatureVerifier::signedTimestamp(const QString& sign, const QString& businessString,
                                                                  QString* why) const
{
    auto fail = [why](const char* reason) -> std::optional<QString> {
        if (why)
            *why = QString::fromLatin1(reason);
        return std::nullopt;
    };
    // Unescaping comes first because "%2B" must be "+" again before decoding; a character outside
    // Base64 fails the decode instead of being skipped.
    const auto cipher = QByteArray::fromBase64Encoding(QUrl::fromPercentEncoding(sign.toLatin1()).toLatin1(),
                                                       QByteArray::AbortOnBase64DecodingErrors);
    if (!cipher)
        return fail("sign is not Base64");
    const std::optional<QByteArray> plain = decipher(*cipher, m_desKey.toUtf8().left(24));
    if (!plain)
        return fail("sign does not decipher");
    // timestamp "$" MD5 of [business string "$"] MD5 key "$" timestamp
    const qsizetype dollar = plain->lastIndexOf('$');
    // The last "$" separates the digest, as hex digits never contain one.
    if (dollar < 0)
        return fail("sign does not match the timestamp and business string");
    const QString timestamp = QString::fromUtf8(plain->left(dollar));
    QString signedText = m_md5Key + QLatin1Char('$') + timestamp;
    // An empty business string also leaves out its "$". Business "m$7$7" with key K and timestamp
    // T gives "m$7$7$K$T".
    if (!businessString.isEmpty())
        signedText = businessString + QLatin1Char('$') + signedText;
    // toHex() is lower case, so an upper-case digest does not match.
    if (plain->mid(dollar + 1) != QCryptographicHash::hash(signedText.toUtf8(), QCryptographicHash::Md5).toHex())
        return fail("sign does not match the timestamp and business string");
    return timestamp;
}

std::optional<QString> PlatformSignatureVerifier::decipheredField(const QString& sent) const
{
    const auto cipher = QByteArray::fromBase64Encoding(QUrl::fromPercentEncoding(sent.toLatin1()).toLatin1(),
                                                       QByteArray::AbortOnBase64DecodingErrors);
    if (!cipher)
        return std::nullopt;
    // With no digest to compare, a wrong key shows only if the padding check in decipher() fails.
    const std::optional<QByteArray> plain = decipher(*cipher, m_desKey.toUtf8().left(24));
    if (!plain)
        return std::nullopt;
    return QString::fromUtf8(*plain);
}

} // namespace standin
