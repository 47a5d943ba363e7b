/*
 * Turns texts into hexadecimal digests and keyed hashes. Two file-local helpers do the work, and
 * the text methods only choose the algorithm. Both helpers hash UTF-8 bytes, but the plain digests
 * stop at the first zero byte while the keyed ones take everything.
 */
#include "base/QNHash.h"

#include <QCryptographicHash>
#include <QMessageAuthenticationCode>

namespace {

QString digest(const QString& text, QCryptographicHash::Algorithm algorithm)
{
    QByteArray bytes = text.toUtf8();
    // A text of "ab", a zero byte and "cd" is cut to "ab" and so has the digest of "ab"; without a
    // zero byte the search gives -1 and nothing is cut.
    const qsizetype zero = bytes.indexOf('\0');
    if (zero >= 0)
        bytes.truncate(zero);
    return QString::fromLatin1(QCryptographicHash::hash(bytes, algorithm).toHex());
}

QString hmac(const QString& text, const QString& key, QCryptographicHash::Algorithm algorithm)
{
    return QString::fromLatin1(QMessageAuthenticationCode::hash(text.toUtf8(), key.toUtf8(), algorithm).toHex());
}

} // namespace

QString QNHash::md5String(const QString& text)
{
    return digest(text, QCryptographicHash::Md5);
}
QString QNHash::sha1String(const QString& text)
{
    return digest(text, QCryptographicHash::Sha1);
}
QString QNHash::sha256String(const QString& text)
{
    return digest(text, QCryptographicHash::Sha256);
}
QString QNHash::sha512String(const QString& text)
{
    return digest(text, QCryptographicHash::Sha512);
}

QString QNHash::hmacSHA1StringWithKey(const QString& text, const QString& key)
{
    return hmac(text, key, QCryptographicHash::Sha1);
}

QString QNHash::hmacSHA256StringWithKey(const QString& text, const QString& key)
{
    return hmac(text, key, QCryptographicHash::Sha256);
}

QString QNHash::hmacSHA512StringWithKey(const QString& text, const QString& key)
{
    return hmac(text, key, QCryptographicHash::Sha512);
}

QString QNHash::stringFromBytes(const unsigned char* bytes, qint32 length)
{
    // A negative length must not reach QByteArray, which would then look for a terminating zero
    // instead of counting.
    if (!bytes || length <= 0)
        return {};
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(bytes), length).toHex());
}
