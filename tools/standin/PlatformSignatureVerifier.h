#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace standin {

// Checks a platform request's "sign" the way the platform server does: the sent text is
// percent-unescaped, Base64-decoded and deciphered with 3DES-ECB (PKCS#7) under the first 24
// bytes of the DES key; the plain text must be the request's timestamp, "$", and the MD5 of
// [business string "$"] MD5 key "$" timestamp.
class PlatformSignatureVerifier {
public:
    PlatformSignatureVerifier(const QString& md5Key, const QString& desKey);
    // The keys of the stand-in platform server ("platform/server.json" of the sample data).
    static PlatformSignatureVerifier fromSampleData();

    // True when sign is right; otherwise why says what is wrong.
    bool verify(const QString& sign, const QString& timestamp, const QString& businessString,
                QString* why = nullptr) const;
    // The timestamp a sign carries when its digest covers it and the business string; a sign
    // that carries its own reading of the clock (the share request's) is checked this way.
    std::optional<QString> signedTimestamp(const QString& sign, const QString& businessString,
                                           QString* why = nullptr) const;

    // The plain text of a field the clients send enciphered (a password, an SMS code): the
    // percent-encoded Base64 of its 3DES cipher under the DES key; nullopt when it does not
    // decipher.
    std::optional<QString> decipheredField(const QString& sent) const;

    QString md5Key() const { return m_md5Key; }
    QString desKey() const { return m_desKey; }

private:
    QString m_md5Key;
    QString m_desKey;
};

} // namespace standin
