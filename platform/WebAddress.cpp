/*
 * Turns address text into a URL by escaping its UTF-8 bytes before a strict parse, then rejects
 * what is invalid or not a web scheme.
 */
#include "platform/WebAddress.h"

namespace platform {

QString WebAddress::percentEscaped(const QString& text)
{
    // The percent sign is kept, so an existing %20 does not become %2520.
    static const QByteArray kept = QByteArrayLiteral("-._~!*'();:@&=+$,/?%#[]");
    const QByteArray bytes = text.toUtf8();
    QByteArray out;
    out.reserve(bytes.size() * 3);
    for (const char c : bytes) {
        const auto u = static_cast<unsigned char>(c);
        const bool alphanumeric = (u >= '0' && u <= '9') || (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z');
        if (alphanumeric || kept.contains(c)) {
            out.append(c);
        } else {
            out.append('%');
            // Padding keeps two digits for bytes under 16: a tab becomes %09, and é, two bytes,
            // becomes %C3%A9.
            out.append(QByteArray::number(u, 16).rightJustified(2, '0').toUpper());
        }
    }
    return QString::fromLatin1(out);
}

QUrl WebAddress::loadableURL(const QString& address)
{
    const QUrl url = QUrl::fromEncoded(percentEscaped(address.trimmed()).toLatin1(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return {};
    return url;
}

} // namespace platform
