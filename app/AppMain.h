#pragma once

#include <QStringList>

// Start of the application: options, the application object, the delegate and the window.
namespace platform {
class ViewController;
}

class AppMain {
public:
    static int run(int argc, char** argv);

    // The application's font (the CJK sans face at 14 pixels), for which the phone's font
    // families that pages name also stand.
    static void installFonts();
    static QStringList phoneFontFamilies();

private:
    static int runApplication(int argc, char** argv);
    // Acts as the feedback component's host: its list, given a form, presented over root
    // with the appearance and application key of the settings.
    static void presentFeedback(platform::ViewController* root);
};
