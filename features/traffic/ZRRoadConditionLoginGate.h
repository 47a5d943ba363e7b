#pragma once

namespace platform {
class ViewController;
}

// The login gate of the road pages: the alert "温馨提示" / "您还没登录，请先登录" with "取消" and
// "确定"; "确定" pushes the login page (bottom bar hidden) on the host page's navigation stack,
// and a login that brings a user posts "ZRRoadBroadcastMainViewController_OnRefreshCollectRoadData"
// and pops the login page again.
class ZRRoadConditionLoginGate {
public:
    static inline const char* const RefreshCollectNotification =
        "ZRRoadBroadcastMainViewController_OnRefreshCollectRoadData";

    static void askForLogin(platform::ViewController* host);
    // "确定": the login page, pushed.
    static void pushLoginPage(platform::ViewController* host);
};
