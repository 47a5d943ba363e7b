/*
 * Builds, compares and serialises web origins. Accepted input reaches the three-argument
 * constructor, which lowercases it and fills in a missing port. Whatever is rejected on the way
 * keeps an empty scheme, which marks it opaque.
 */
#include "platform/WebOrigin.h"

namespace platform {

WebOrigin::WebOrigin(const QString& scheme, const QString& host, int port)
{
    const QString s = scheme.toLower();
    const int fallback = defaultPort(s);
    if (fallback < 0 || host.isEmpty())
        return;
    m_scheme = s;
    m_host = host.toLower();
    m_port = port > 0 ? port : fallback;
}

WebOrigin WebOrigin::fromUrl(const QUrl& url)
{
    if (!url.isValid())
        return {};
    const QString scheme = url.scheme().toLower();
    return WebOrigin(scheme, url.host(), url.port(defaultPort(scheme)));
}

WebOrigin WebOrigin::fromSerialized(const QString& text)
{
    const QUrl url(text.trimmed(), QUrl::StrictMode);
    // A lone slash passes as the path; anything longer makes the text a full address, not an
    // origin.
    if (url.path().size() > 1 || url.hasQuery() || url.hasFragment() || !url.userInfo().isEmpty())
        return {};
    return fromUrl(url);
}

QString WebOrigin::toString() const
{
    if (isOpaque())
        return QStringLiteral("null");
    QString host = m_host;
    // QUrl gives an IPv6 host without brackets, so ::1 is written as [::1] to keep its colons
    // apart from the port's.
    if (host.contains(QLatin1Char(':')))
        host = QLatin1Char('[') + host + QLatin1Char(']');
    QString text = m_scheme + QStringLiteral("://") + host;
    if (m_port != defaultPort(m_scheme))
        text += QLatin1Char(':') + QString::number(m_port);
    return text;
}

bool WebOrigin::operator==(const WebOrigin& other) const
{
    // Checking one side is enough: an opaque other has an empty scheme, which cannot match a
    // non-empty one.
    return !isOpaque() && m_scheme == other.m_scheme && m_host == other.m_host && m_port == other.m_port;
}

int WebOrigin::defaultPort(const QString& scheme)
{
    if (scheme == QLatin1String("http") || scheme == QLatin1String("ws"))
        return 80;
    if (scheme == QLatin1String("https") || scheme == QLatin1String("wss"))
        return 443;
    return -1;
}

} // namespace platform
