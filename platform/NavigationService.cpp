#include "platform/NavigationService.h"

#include "platform/Dispatch.h"
#include "platform/MapManager.h"

namespace platform {

NavigationService& NavigationService::shared()
{
    static NavigationService service;
    return service;
}

void NavigationService::initWithKey(const QString& key)
{
    m_key = key;
    m_started = false;
}

void NavigationService::startAsync(std::function<void()> success, std::function<void(const Error&)> failure)
{
    m_started = MapManager::isWellFormedKey(m_key);
    if (m_started) {
        dispatchMain([success = std::move(success)] { if (success) success(); });
        return;
    }
    const Error error{ErrorDomain, 1, QStringLiteral("navigation not available: no valid map key")};
    dispatchMain([failure = std::move(failure), error] { if (failure) failure(error); });
}

} // namespace platform
