#pragma once

namespace platform {

class TabBarController;
class ViewController;

// The delegate of a tab bar controller; both calls are optional. They come only from the
// user's taps on the tab bar, not from selections made in code.
class TabBarControllerDelegate {
public:
    virtual ~TabBarControllerDelegate() = default;
    // Whether the tapped tab may be selected (default: yes).
    virtual bool shouldSelectViewController(TabBarController* tabBarController, ViewController* viewController)
    {
        (void)tabBarController;
        (void)viewController;
        return true;
    }
    // After a tap selected (or re-selected) a tab.
    virtual void didSelectViewController(TabBarController* tabBarController, ViewController* viewController)
    {
        (void)tabBarController;
        (void)viewController;
    }
};

} // namespace platform
