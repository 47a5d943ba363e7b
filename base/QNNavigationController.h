#pragma once

#include "platform/NavigationController.h"

// The navigation controller of the home tab and of the station pages. It themes the bars
// once per process; every page pushed onto a non-empty stack hides the tab bar and gets a
// back button that pops it. Portrait only (the window never rotates).
class QNNavigationController : public platform::NavigationController {
    Q_OBJECT
public:
    explicit QNNavigationController(platform::ViewController* rootViewController = nullptr, QObject* parent = nullptr);

    void pushViewController(platform::ViewController* controller, bool animated) override;

    // Pops the top page, animated.
    void back();
    // Pops to the root page, animated.
    void toRoot();

    // Bar themes for the whole application, set once when the class is first used.
    static void setupNavTheme();
    static void setupItemTheme();

private:
    static bool isBeforeSystem7();
};
