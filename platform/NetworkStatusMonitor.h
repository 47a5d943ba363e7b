#pragma once

#include <QObject>
#include <QString>

namespace platform {

// The network the device is on: none, a cellular network or Wi-Fi (a wired network reads as
// Wi-Fi). It follows QNetworkInformation where the system has a backend for it, else the
// network interfaces that are up. The user default ForcedStatusSetting ("none", "cellular" or
// "wifi") forces an answer, read on every call.
class NetworkStatusMonitor : public QObject {
    Q_OBJECT
public:
    enum class Status { NotReachable, ReachableViaWWAN, ReachableViaWiFi };

    static inline const QString ForcedStatusSetting = QStringLiteral("platform/networkStatus");

    static NetworkStatusMonitor& shared();

    Status currentStatus() const;
    bool isReachable() const { return currentStatus() != Status::NotReachable; }

signals:
    void statusChanged(platform::NetworkStatusMonitor::Status status);

private:
    NetworkStatusMonitor();
    Status systemStatus() const;
};

} // namespace platform
