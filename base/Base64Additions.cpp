/*
 * Encodes bytes as Base64 text; empty data gives an empty text.
 */
#include "base/Base64Additions.h"

QString Base64Additions::base64StringFromData(const QByteArray& data, qint32 /*length*/)
{
    return QString::fromLatin1(data.toBase64());
}
