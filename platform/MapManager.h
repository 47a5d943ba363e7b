#pragma once

#include "platform/Error.h"

#include <QString>

namespace platform {

// The map service. start() takes the map key (letters and digits) and tells the delegate on
// the main loop whether it was accepted. The class-level hooks follow the application to the
// background and back.
class MapManager {
public:
    class Delegate {
    public:
        virtual ~Delegate() = default;
        // A null error when the service started.
        virtual void didGetPermissionState(const Error& error) { Q_UNUSED(error); }
    };

    static inline const QString ErrorDomain = QStringLiteral("MapServiceErrorDomain");

    bool start(const QString& key, Delegate* delegate);
    bool isStarted() const { return m_started; }

    static bool isWellFormedKey(const QString& key);

    static void enterBackground() { s_background = true; }
    static void enterForeground() { s_background = false; }
    static bool isInBackground() { return s_background; }

private:
    static inline bool s_background = false;
    bool m_started = false;
};

} // namespace platform
