/*
 * Checks that a stored setting overrides the network status the monitor reports, and that removing
 * it brings the system's own status back.
 */
#include "platform/NetworkStatusMonitor.h"
#include "platform/UserDefaults.h"

#include <gtest/gtest.h>

using platform::NetworkStatusMonitor;

TEST(NetworkStatusMonitor, TheSettingForcesTheNetworkKind)
{
    platform::UserDefaults& defaults = platform::UserDefaults::standardUserDefaults();
    NetworkStatusMonitor& monitor = NetworkStatusMonitor::shared();
    // Read before this test forces anything, as it is the expected value for the unknown word and
    // after the removal.
    const NetworkStatusMonitor::Status system = monitor.currentStatus();
    // " WiFi " must match despite its spaces and capitals, while "satellite" names no kind and
    // falls back to the system status.
    const std::pair<const char*, NetworkStatusMonitor::Status> cases[] = {
        {"none", NetworkStatusMonitor::Status::NotReachable},
        {"cellular", NetworkStatusMonitor::Status::ReachableViaWWAN},
        {" WiFi ", NetworkStatusMonitor::Status::ReachableViaWiFi},
        {"satellite", system},
    };
    for (const auto& [setting, status] : cases) {
        defaults.setObject(QString::fromLatin1(setting), NetworkStatusMonitor::ForcedStatusSetting);
        EXPECT_EQ(monitor.currentStatus(), status) << setting;
        EXPECT_EQ(monitor.isReachable(), status != NetworkStatusMonitor::Status::NotReachable) << setting;
    }
    defaults.removeObjectForKey(NetworkStatusMonitor::ForcedStatusSetting);
    EXPECT_EQ(monitor.currentStatus(), system);
}
