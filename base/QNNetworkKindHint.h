#pragma once

// The media pages' hint about the network they play over: "您现在使用的是3G网络" on a cellular
// network, "没有网络" without one, nothing on Wi-Fi.
class QNNetworkKindHint {
public:
    static void show();
};
