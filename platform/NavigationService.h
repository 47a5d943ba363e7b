#pragma once

#include "platform/Error.h"

#include <QString>
#include <functional>

namespace platform {

// The turn-by-turn navigation service, started with the map key. startAsync() calls exactly
// one of its callbacks on the main loop.
class NavigationService {
public:
    static inline const QString ErrorDomain = QStringLiteral("NavigationServiceErrorDomain");

    static NavigationService& shared();

    void initWithKey(const QString& key);
    void startAsync(std::function<void()> success, std::function<void(const Error&)> failure);
    bool isStarted() const { return m_started; }

private:
    NavigationService() = default;

    QString m_key;
    bool m_started = false;
};

} // namespace platform
