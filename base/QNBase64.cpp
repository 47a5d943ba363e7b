/*
 * Encodes text through its UTF-8 bytes and decodes in two strict stages, Base64 first and then
 * UTF-8, so bad input gives nullopt rather than repaired text.
 */
#include "base/QNBase64.h"

#include "base/Base64Additions.h"

#include <QByteArray>
#include <QStringDecoder>

QString QNBase64::base64encode(const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    return Base64Additions::base64StringFromData(bytes, qint32(bytes.size()));
}

std::optional<QString> QNBase64::base64decode(const QString& text)
{
    const QByteArray input = text.toLatin1();
    // toLatin1 loses characters outside Latin-1, so the round trip rejects them.
    if (QString::fromLatin1(input) != text)
        return std::nullopt;
    const auto decoded = QByteArray::fromBase64Encoding(input, QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return std::nullopt;
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString result = utf8.decode(*decoded);
    if (utf8.hasError())
        return std::nullopt;
    return result;
}
