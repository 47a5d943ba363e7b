#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// Triple DES in ECB mode with PKCS#7 padding under the first 24 bytes of a key text, as the
// platform's signature and password fields require.
class TripleDESCipher {
public:
    enum Operation { Encrypt = 0, Decrypt = 1 };

    // nullopt when the key is shorter than 24 bytes or the input is not a valid cipher text.
    static std::optional<QByteArray> transform(const QByteArray& input, Operation operation, const QString& key);
    // Encrypt: the Base64 text of the cipher text of the text's UTF-8 bytes. Decrypt: the text
    // of the Base64 cipher text. Empty on failure.
    static QString TripleDES(const QString& text, Operation operation, const QString& key);
};
