#pragma once

#include "platform/Error.h"

#include <QString>
#include <QUrl>

namespace platform {

// The map service. start() takes the map key (letters and digits) and tells the delegate on
// the main loop whether it was accepted. The class-level hooks follow the application to the
// background and back.
//
// The map service's address (a setting of the configuration) serves the map kit: its tiles at
// "<address>/tile/{z}/{x}/{y}.png", the traffic layer at "<address>/traffic/{z}/{x}/{y}.png",
// reverse geocoding at "<address>/geocoder/reverse" and routes at "<address>/direction". With no
// address the maps draw a plain grid and the searches answer "not available".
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

    static QUrl serviceAddress() { return s_serviceAddress; }
    static void setServiceAddress(const QUrl& address) { s_serviceAddress = address; }
    // Empty without an address.
    static QString tileURLTemplate();
    static QString trafficTileURLTemplate();
    static QUrl serviceURL(const QString& path);
    // How long a search waits for its answer, in milliseconds on the current clock.
    static int requestTimeoutMs() { return s_requestTimeoutMs; }
    static void setRequestTimeoutMs(int milliseconds) { s_requestTimeoutMs = milliseconds; }

    static void enterBackground() { s_background = true; }
    static void enterForeground() { s_background = false; }
    static bool isInBackground() { return s_background; }

private:
    static inline bool s_background = false;
    static inline QUrl s_serviceAddress;
    static inline int s_requestTimeoutMs = 10000;
    bool m_started = false;
};

} // namespace platform
