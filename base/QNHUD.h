#pragma once

#include <QString>

class QWidget;

namespace platform {
class ProgressHUD;
class ViewController;
} // namespace platform

// HUD hints of the station pages, for any page.
class QNHUD {
public:
    // A spinner HUD with the text over view, kept as the page's HUD. A HUD the page still
    // keeps is hidden and removed first, so an earlier one never stays up.
    static void showHudInView(platform::ViewController* page, QWidget* view, const QString& hint);
    // Hides the page's HUD, animated (it stays in its view until the next show); nothing
    // when there is none.
    static void hideHud(platform::ViewController* page);
    // A text hint on the application's window that takes no touches, margin 10, 200 points
    // below the centre on 568-point-high screens and 150 on others; gone after 2 seconds.
    static void showHint(const QString& text);
    // While the keyboard is up, a tap anywhere on the page's view but on a text input ends
    // editing (a tap on an input leaves the keyboard to it). Once per page; the observers and
    // the recogniser go with the page.
    static void setupForDismissKeyboard(platform::ViewController* page);
    static void tapAnywhereToDismissKeyboard(platform::ViewController* page);

    static platform::ProgressHUD* HUD(platform::ViewController* page);
    static void setHUD(platform::ViewController* page, platform::ProgressHUD* hud);
};
