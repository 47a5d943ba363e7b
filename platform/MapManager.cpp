/*
 * Checks the map key and builds the service's URLs from one address shared by the whole program.
 * An empty address gives an empty URL or template, which callers test for.
 */
#include "platform/MapManager.h"

#include "platform/Dispatch.h"

namespace platform {

bool MapManager::isWellFormedKey(const QString& key)
{
    if (key.isEmpty())
        return false;
    for (QChar c : key) {
        if (!(c.isDigit() || (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
              || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))))
            return false;
    }
    return true;
}

QUrl MapManager::serviceURL(const QString& path)
{
    if (s_serviceAddress.isEmpty())
        return {};
    QUrl url = s_serviceAddress;
    QString base = url.path();
    // Addresses ending in "/maps" and "/maps/" both lead to "/maps/tile".
    if (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    url.setPath(base + QLatin1Char('/') + path);
    return url;
}

QString MapManager::tileURLTemplate()
{
    const QUrl url = serviceURL(QStringLiteral("tile"));
    // The placeholders are joined on as plain text, so QUrl does not encode their braces.
    return url.isEmpty() ? QString() : url.toString() + QStringLiteral("/{z}/{x}/{y}.png");
}

QString MapManager::trafficTileURLTemplate()
{
    const QUrl url = serviceURL(QStringLiteral("traffic"));
    return url.isEmpty() ? QString() : url.toString() + QStringLiteral("/{z}/{x}/{y}.png");
}

bool MapManager::start(const QString& key, Delegate* delegate)
{
    // A rejected key also ends an earlier successful start.
    m_started = isWellFormedKey(key);
    const Error error =
        m_started ? Error{} : Error{ErrorDomain, 1, QStringLiteral("map service not available: no valid map key")};
    // The delegate is held as a plain pointer and must outlive this queued call.
    if (delegate)
        dispatchMain([delegate, error] { delegate->didGetPermissionState(error); });
    return m_started;
}

} // namespace platform
