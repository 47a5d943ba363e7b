#pragma once

#include <QString>

// Digests and HMACs of texts as lower-case hexadecimal text.
class QNHash {
public:
    // Digests of the text's UTF-8 bytes up to the first zero byte.
    static QString md5String(const QString& text);
    static QString sha1String(const QString& text);
    static QString sha256String(const QString& text);
    static QString sha512String(const QString& text);

    // HMACs of all UTF-8 bytes of the text under all UTF-8 bytes of the key.
    static QString hmacSHA1StringWithKey(const QString& text, const QString& key);
    static QString hmacSHA256StringWithKey(const QString& text, const QString& key);
    static QString hmacSHA512StringWithKey(const QString& text, const QString& key);

    // Each byte as two lower-case hexadecimal digits; empty for a count of zero or less.
    static QString stringFromBytes(const unsigned char* bytes, qint32 length);
};
