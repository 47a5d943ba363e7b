#include "platform/WebAddress.h"

namespace platform {

QUrl WebAddress::loadableURL(const QString& address)
{
    const QByteArray escaped = QUrl::toPercentEncoding(address.trimmed(), "!*'();:@&=+$,/?%#[]");
    const QUrl url = QUrl::fromEncoded(escaped, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return {};
    return url;
}

} // namespace platform
