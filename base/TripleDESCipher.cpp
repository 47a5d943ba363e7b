/*
 * Encrypts and decrypts with OpenSSL's three-key DES cipher. TripleDES() is the text layer: it
 * turns text into bytes, hands them to transform(), and turns the result back into text, with
 * Base64 on the cipher side. A failure in transform() comes back as nullopt, which TripleDES()
 * turns into a null string.
 */
#include "base/TripleDESCipher.h"

#include "base/Base64Additions.h"

#include <openssl/evp.h>

#include <memory>

std::optional<QByteArray> TripleDESCipher::transform(const QByteArray& input, Operation operation, const QString& key)
{
    // The cut counts UTF-8 bytes, not characters. OpenSSL reads 24 bytes from the key pointer
    // whatever its length, so a shorter key must be refused here.
    const QByteArray keyBytes = key.toUtf8().left(24);
    if (keyBytes.size() < 24)
        return std::nullopt;
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    if (!ctx
        || EVP_CipherInit_ex(ctx.get(), EVP_des_ede3_ecb(), nullptr,
                             reinterpret_cast<const unsigned char*>(keyBytes.constData()), nullptr,
                             operation == Encrypt ? 1 : 0)
            != 1)
        return std::nullopt;
    // Padding adds 1 to 8 bytes, so the output can outgrow the input: 8 bytes encrypt to 16.
    QByteArray output(input.size() + 16, Qt::Uninitialized);
    int written = 0;
    int last = 0;
    if (EVP_CipherUpdate(ctx.get(), reinterpret_cast<unsigned char*>(output.data()), &written,
                         reinterpret_cast<const unsigned char*>(input.constData()), int(input.size()))
            != 1
        || EVP_CipherFinal_ex(ctx.get(), reinterpret_cast<unsigned char*>(output.data()) + written, &last) != 1)
        return std::nullopt;
    // For 5 bytes encrypted, the update writes 0 and the final step 8, so the 21-byte buffer
    // shrinks to 8.
    output.truncate(written + last);
    return output;
}

QString TripleDESCipher::TripleDES(const QString& text, Operation operation, const QString& key)
{
    if (operation == Encrypt) {
        const std::optional<QByteArray> cipher = transform(text.toUtf8(), Encrypt, key);
        return cipher ? Base64Additions::base64StringFromData(*cipher, qint32(cipher->size())) : QString();
    }
    // Aborting on errors makes malformed Base64 fail here instead of passing on bytes decoded with
    // the bad characters skipped.
    const auto data = QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!data)
        return {};
    const std::optional<QByteArray> plain = transform(*data, Decrypt, key);
    return plain ? QString::fromUtf8(*plain) : QString();
}
