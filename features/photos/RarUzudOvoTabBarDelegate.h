#pragma once

class ZRRarUzudOvoTabBar;

// Told by the photo section's own tab bar which tab the user left and which one was chosen.
class RarUzudOvoTabBarDelegate {
public:
    virtual ~RarUzudOvoTabBarDelegate() = default;
    virtual void tabBarSelectedFrom(ZRRarUzudOvoTabBar* tabBar, int from, int to)
    {
        (void)tabBar;
        (void)from;
        (void)to;
    }
};
