/*
 * Answers which kind of network is in use and signals when the system reports a change.
 * currentStatus() looks at the forced setting first and then asks systemStatus(), which prefers
 * the Qt backend and falls back to scanning interfaces. Signals come only from the backend:
 * without one, callers have to ask.
 */
#include "platform/NetworkStatusMonitor.h"

#include "platform/UserDefaults.h"

#include <QNetworkInformation>
#include <QNetworkInterface>

namespace platform {

NetworkStatusMonitor& NetworkStatusMonitor::shared()
{
    // Never deleted, so it stays usable for code that runs during exit.
    static NetworkStatusMonitor* monitor = new NetworkStatusMonitor;
    return *monitor;
}

NetworkStatusMonitor::NetworkStatusMonitor()
{
    if (QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability)) {
        QNetworkInformation* info = QNetworkInformation::instance();
        // The status is worked out anew, so a forced setting applies to the signal as well, and
        // the same status may be sent twice in a row.
        auto changed = [this] { emit statusChanged(currentStatus()); };
        connect(info, &QNetworkInformation::reachabilityChanged, this, changed);
        connect(info, &QNetworkInformation::transportMediumChanged, this, changed);
    }
}

NetworkStatusMonitor::Status NetworkStatusMonitor::currentStatus() const
{
    // Trimmed and lowercased, so " WiFi " counts as "wifi"; an empty or unrecognised value falls
    // through to the system's answer.
    const QString forced = UserDefaults::standardUserDefaults().stringForKey(ForcedStatusSetting).trimmed().toLower();
    if (forced == QLatin1String("none"))
        return Status::NotReachable;
    if (forced == QLatin1String("cellular"))
        return Status::ReachableViaWWAN;
    if (forced == QLatin1String("wifi"))
        return Status::ReachableViaWiFi;
    return systemStatus();
}

NetworkStatusMonitor::Status NetworkStatusMonitor::systemStatus() const
{
    // The instance is null when no backend was loaded, which leads to the interface scan below.
    if (const QNetworkInformation* info = QNetworkInformation::instance()) {
        switch (info->reachability()) {
        case QNetworkInformation::Reachability::Online:
            return info->transportMedium() == QNetworkInformation::TransportMedium::Cellular ? Status::ReachableViaWWAN
                                                                                             : Status::ReachableViaWiFi;
        // Local and Site mean that some network is there but the internet is not known to be
        // reachable, which counts as not reachable here.
        case QNetworkInformation::Reachability::Disconnected:
        case QNetworkInformation::Reachability::Local:
        case QNetworkInformation::Reachability::Site: return Status::NotReachable;
        case QNetworkInformation::Reachability::Unknown: break;
        }
    }
    // No status from the system: reachable when an interface other than loopback is up with an
    // address.
    for (const QNetworkInterface& interface : QNetworkInterface::allInterfaces()) {
        const auto flags = interface.flags();
        if ((flags & QNetworkInterface::IsUp) && (flags & QNetworkInterface::IsRunning)
            && !(flags & QNetworkInterface::IsLoopBack) && !interface.addressEntries().isEmpty())
            return Status::ReachableViaWiFi;
    }
    return Status::NotReachable;
}

} // namespace platform
