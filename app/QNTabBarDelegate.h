#pragma once

class QNTabBar;

// Told of every tap on the module shell's tab bar, with the tags (tab indexes) of the button
// selected so far and of the button tapped.
class QNTabBarDelegate {
public:
    virtual ~QNTabBarDelegate() = default;
    virtual void tabBarSelectedButtonFrom(QNTabBar* tabBar, int from, int to) = 0;
};
