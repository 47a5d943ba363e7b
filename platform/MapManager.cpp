#include "platform/MapManager.h"

#include "platform/Dispatch.h"

namespace platform {

bool MapManager::isWellFormedKey(const QString& key)
{
    if (key.isEmpty())
        return false;
    for (QChar c : key) {
        if (!(c.isDigit() || (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))))
            return false;
    }
    return true;
}

bool MapManager::start(const QString& key, Delegate* delegate)
{
    m_started = isWellFormedKey(key);
    const Error error = m_started ? Error{}
                                  : Error{ErrorDomain, 1, QStringLiteral("map service not available: no valid map key")};
    if (delegate)
        dispatchMain([delegate, error] { delegate->didGetPermissionState(error); });
    return m_started;
}

} // namespace platform
