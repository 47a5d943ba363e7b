/*
 * Reads the monitor's status at the moment of the call and shows the matching hint, so a later
 * change of network shows nothing by itself.
 */
#include "base/QNNetworkKindHint.h"

#include "base/QNHUD.h"
#include "platform/NetworkStatusMonitor.h"

void QNNetworkKindHint::show()
{
    using Status = platform::NetworkStatusMonitor::Status;
    switch (platform::NetworkStatusMonitor::shared().currentStatus()) {
    case Status::ReachableViaWWAN: QNHUD::showHint(QStringLiteral("您现在使用的是3G网络")); break;
    case Status::NotReachable: QNHUD::showHint(QStringLiteral("没有网络")); break;
    case Status::ReachableViaWiFi: break;
    }
}
